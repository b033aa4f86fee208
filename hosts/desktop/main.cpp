/*
 * Turns the command line into a running game and an exit status. CLI11 fills the option struct
 * through references, then play takes it through the folders, the window, a server and the shell
 * before the application is launched. An empty deployment path decides for a server inside this
 * process, and any other path for the servers that the file names. A step that fails ends the run
 * with a failure status, so the order of the steps also decides what has been touched by then.
 */
#include "app/AppDelegate.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Settings.h"
#include "hosts/desktop/Browser.h"
#include "hosts/desktop/BuiltInServer.h"
#include "hosts/desktop/Folders.h"
#include "hosts/desktop/Host.h"
#include "hosts/desktop/Shell.h"
#include "hosts/desktop/Window.h"
#include "platform/PlatformURL.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Bounds for both numbers of --size: 960x640 passes, while 200x640 is refused because 200 is below
// 240.
constexpr int kSmallestSide = 240;
constexpr int kLargestSide = 8192;

struct Options {
    // Width, then height, as play indexes them. The help text of --size spells out 960x640 by
    // itself, so it has to change along with Window::Options.
    std::vector<int> size{desktop::Window::Options().width, desktop::Window::Options().height};
    std::string content = desktop::defaultContentFolder();
    std::string data = desktop::defaultDataFolder();
    std::string account{desktop::Shell::kDefaultAccount};
    std::string deployment;
    std::vector<std::string> installedApps;
};

// The account service answers an empty name only with a failed sign-in, which tells the player nothing.
std::string whyNoAccount(const std::string& name) {
    return name.empty() ? "an account needs a name: leave --account out to play the veteran" : "";
}

// The options are bound by reference: what is not on the command line keeps the value it was built
// with, and the struct must outlive the parse.
void describe(CLI::App& commandLine, Options& options) {
    commandLine.footer(
        "The mouse is a finger and Esc is the back key. In the sample content, WASD or the arrows steer,\n"
        "J or Space attacks, K, L, U and I use skills, and O drinks a potion.");
    commandLine.set_version_flag("--version", "Quelmarch " QUELMARCH_VERSION);
    commandLine.add_option("--size", options.size, "The window's size in pixels (default: 960x640)")
        ->delimiter('x')
        ->expected(2)
        ->check(CLI::Range(kSmallestSide, kLargestSide))
        ->option_text("WxH");
    commandLine.add_option("--content", options.content, "The game's files (default: beside the program)")
        ->type_name("DIR");
    commandLine
        .add_option("--data-dir", options.data,
                    "Settings, downloads and the built-in server's world (default: in the XDG data folder)")
        ->type_name("DIR");
    commandLine.add_option("--account", options.account, "Who signs in; an unknown name is a new account")
        ->type_name("NAME")
        ->capture_default_str()
        ->check(whyNoAccount);
    commandLine
        .add_option("--deployment", options.deployment,
                    "Plays against the servers that the file names (default: the content's deployment.json, else a "
                    "built-in server)")
        ->check(CLI::ExistingFile)
        ->option_text("FILE");
    commandLine
        .add_option("--installed-app", options.installedApps,
                    "Plays as if the device had this app, by its package name (repeatable)")
        ->option_text("PACKAGE");
}

bool useDeployment(const std::string& file) {
    const auto deployment = Deployment::parse(engine::readFile(file).value_or(""));
    if (deployment) {
        PlatformURL::configure(*deployment);
    }
    return deployment.has_value();
}

// The built-in server's world, in the data folder beside the player's settings.
constexpr const char* kWorldFile = "world.sqlite";

std::unique_ptr<desktop::BuiltInServer> startBuiltInServer(const Options& options) {
    return desktop::BuiltInServer::start({.contentFolder = options.content,
                                          .worldFile = (std::filesystem::path(options.data) / kWorldFile).string(),
                                          .randomSeed = std::random_device()()});
}

// A built-in server that is closed has shown why, and the game that it let no one into has failed.
bool playIn(desktop::Window& window, desktop::BuiltInServer* server) {
    // Local, so it is destroyed on return, while the window and the server, both owned by play,
    // still exist.
    AppDelegate application;
    if (!application.launch()) {
        engine::logError("the game could not start");
        return false;
    }
    desktop::Host(window, application).run([server] {
        if (server) {
            server->step();
        }
    });
    // What the game said as it quit, its goodbye among it, reaches the built-in server before it closes.
    if (server) {
        server->step();
    }
    // With a deployment there is no server to ask, so a game that ran to its end counts as a
    // success.
    return !server || !server->isClosed();
}

bool play(const Options& options) {
    if (!desktop::useFolders(options.content, options.data))
        return false;
    // A path given by --deployment wins over the content's own file. If it is still empty after
    // this, the built-in server is used.
    const std::string deployment = options.deployment.empty()
                                       ? engine::FileSystem::instance().fullPath(Deployment::kFileName)
                                       : options.deployment;
    // Before the world file is made: without a display there is nothing to play it in.
    const auto window = desktop::Window::open({.width = options.size[0], .height = options.size[1]});
    if (!window) {
        return false;
    }
    const auto server = deployment.empty() ? startBuiltInServer(options) : nullptr;
    // The path picks the test: without one the built-in server must have started, and with one the
    // file must parse, which also configures PlatformURL before the launch.
    if (deployment.empty() ? !server : !useDeployment(deployment)) {
        return false;
    }
    desktop::Shell::instance().setAccount(options.account);
    desktop::Shell::instance().setInstalledApps(options.installedApps);
    desktop::Shell::instance().setBrowser([](const std::string& url) { desktop::openInSystemBrowser(url); });
    // Settings are flushed after a game that succeeded, and a flush that fails turns the exit
    // status into a failure too.
    return playIn(*window, server.get()) && engine::Settings::instance().flush();
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App commandLine("Quelmarch, an online side-scrolling action RPG", "quelmarch");
    describe(commandLine, options);
    // The macro returns from main on a parse error, and also after --help or --version, so play is
    // not reached then.
    CLI11_PARSE(commandLine, argc, argv);
    return play(options) ? EXIT_SUCCESS : EXIT_FAILURE;
}
