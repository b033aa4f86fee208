// The development server on its own, for several clients to share.
#include "devserver/core/Server.h"
#include "engine/core/Log.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>
#include <thread>

namespace {

constexpr std::uint16_t kDefaultLoginPort = 7400;
constexpr std::uint16_t kDefaultGamePort = 7401;
constexpr std::chrono::milliseconds kStepInterval{5};

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int /*signal*/) {
    stopRequested = 1;
}

std::filesystem::path contentBesideProgram() {
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path() / "content";
}

} // namespace

int main(int argc, char** argv) {
    devserver::ServerOptions options{.contentFolder = contentBesideProgram(),
                                     .loginPort = kDefaultLoginPort,
                                     .gamePort = kDefaultGamePort,
                                     .randomSeed = std::random_device()()};

    CLI::App app("Quelmarch development server");
    app.add_option("--content", options.contentFolder, "The built content")->check(CLI::ExistingDirectory);
    app.add_option("--listen", options.address, "The IPv4 address to listen on")->capture_default_str();
    app.add_option("--login-port", options.loginPort, "0 takes a free port")->capture_default_str();
    app.add_option("--game-port", options.gamePort, "0 takes a free port")->capture_default_str();
    app.add_option("--seed", options.randomSeed, "Repeats the drops and draws of an earlier run");
    CLI11_PARSE(app, argc, argv);

    const auto server = devserver::Server::start(options);
    if (!server)
        return EXIT_FAILURE;
    engine::logInfo("listening on {}: login port {}, game port {}, seed {}", options.address, server->loginPort(),
                    server->gamePort(), options.randomSeed);

    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    while (!stopRequested) {
        server->step();
        std::this_thread::sleep_for(kStepInterval);
    }
    return EXIT_SUCCESS;
}
