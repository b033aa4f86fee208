#include "app/AppDelegate.h"
#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "hosts/desktop/Folders.h"
#include "hosts/desktop/Host.h"
#include "hosts/desktop/Window.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kSmallestSide = 240;
constexpr int kLargestSide = 8192;

struct Options {
    std::vector<int> size{desktop::Window::Options().width, desktop::Window::Options().height};
    std::string content = desktop::defaultContentFolder();
    std::string data = desktop::defaultDataFolder();
};

void describe(CLI::App& commandLine, Options& options) {
    commandLine.footer(
        "The mouse is a finger and Esc is the back key. In the sample content, WASD or the arrows steer,\n"
        "J or Space attacks, and K, L, U, I and O use skills.");
    commandLine.set_version_flag("--version", "Quelmarch " QUELMARCH_VERSION);
    commandLine.add_option("--size", options.size, "The window's size in pixels (default: 960x640)")
        ->delimiter('x')
        ->expected(2)
        ->check(CLI::Range(kSmallestSide, kLargestSide))
        ->option_text("WxH");
    commandLine.add_option("--content", options.content, "The game's files (default: beside the program)")
        ->type_name("DIR");
    commandLine.add_option("--data-dir", options.data, "Settings and downloads (default: in the XDG data folder)")
        ->type_name("DIR");
}

bool playIn(desktop::Window& window) {
    AppDelegate application;
    if (!application.launch()) {
        engine::logError("the game could not start");
        return false;
    }
    desktop::Host(window, application).run();
    return true;
}

bool play(const Options& options) {
    if (!desktop::useFolders(options.content, options.data))
        return false;
    const auto window = desktop::Window::open({.width = options.size[0], .height = options.size[1]});
    return window && playIn(*window) && engine::Settings::instance().flush();
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App commandLine("Quelmarch, an online side-scrolling action RPG", "quelmarch");
    describe(commandLine, options);
    CLI11_PARSE(commandLine, argc, argv);
    return play(options) ? EXIT_SUCCESS : EXIT_FAILURE;
}
