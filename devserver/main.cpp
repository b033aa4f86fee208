// The development server on its own, for several clients to share.
#include "devserver/core/Server.h"
#include "devserver/core/SharedMemoryFault.h"
#include "devserver/core/Store.h"
#include "devserver/features/Publisher.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "hosts/desktop/Folders.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

namespace {

constexpr std::uint16_t kDefaultLoginPort = 7400;
constexpr std::uint16_t kDefaultGamePort = 7401;
constexpr std::uint16_t kDefaultWebPort = 7402;
constexpr std::chrono::milliseconds kStepInterval{5};

// Set by the signal handler and polled by the main loop. A volatile sig_atomic_t is the kind of
// object that a handler may portably write to.
volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int /*signal*/) {
    stopRequested = 1;
}

// Gives out the clients' settings: on standard output when no file is named, otherwise in the
// file, with a line break at the end either way. False means that they did not get there, and main
// then ends with a failure.
bool handOut(const std::string& deployment, const std::string& file) {
    if (file.empty()) {
        fmt::print("{}\n", deployment);
        // Output to a pipe is buffered in full, so without the flush a program waiting for this
        // line would not see it while the server runs. The flush also brings a failed write to
        // light.
        return std::fflush(stdout) == 0;
    }
    const bool written = engine::replaceFile(file, deployment + '\n');
    if (!written) {
        engine::logError("cannot write {}", file);
    }
    return written;
}

} // namespace

int main(int argc, char** argv) {
    // These values are set before parsing, so an option that is not given keeps its default. The
    // seed is random unless --seed replaces it.
    devserver::ServerOptions options{.contentFolder = desktop::defaultContentFolder(),
                                     .loginPort = kDefaultLoginPort,
                                     .gamePort = kDefaultGamePort,
                                     .webPort = kDefaultWebPort,
                                     .randomSeed = std::random_device()()};
    std::string deploymentFile;
    std::string versionFile = devserver::Configuration().versionFile;

    CLI::App app("Quelmarch development server");
    app.add_option("--content", options.contentFolder, "The built content");
    app.add_option("--listen", options.address, "The IPv4 address to listen on")->capture_default_str();
    app.add_option("--public-address", options.publicAddress, "The address that clients are told, if it is another");
    app.add_option("--login-port", options.loginPort, "0 takes a free port")->capture_default_str();
    app.add_option("--game-port", options.gamePort, "0 takes a free port")->capture_default_str();
    app.add_option("--web-port", options.webPort, "0 takes a free port")->capture_default_str();
    app.add_option("--deployment", deploymentFile, "Writes the clients' settings there instead of printing them");
    app.add_option("--store", options.storeFolder, "The update store: versions/, csv/ and res/")
        ->check(CLI::ExistingDirectory);
    app.add_option("--version-file", versionFile, "The current one in the store's versions/")->capture_default_str();
    app.add_option("--world", options.worldFile,
                   "Keeps the world in this SQLite file, which is made when missing (default: in memory only)")
        ->option_text("FILE");
    app.add_option("--seed", options.randomSeed, "Repeats the drops and draws of an earlier run");
    // The macro returns from main by itself after --help or a bad argument, so nothing below runs
    // with half-read options.
    CLI11_PARSE(app, argc, argv);
    // The game's own check: a server over content that the game refuses would take a sign-in and never give a map.
    if (!desktop::checkContentFolder(options.contentFolder)) {
        return EXIT_FAILURE;
    }

    const auto server = devserver::Server::start(options);
    if (!server)
        return EXIT_FAILURE;
    if (server->store())
        devserver::sayWhenSharedMemoryFails(server->store()->file());
    auto& publisher = server->feature<devserver::Publisher>();
    // The version file is not one of the ServerOptions, so it reaches the publisher only after the
    // start. It is set before the settings are handed out and before the first step.
    publisher.configuration().versionFile = versionFile;
    if (!handOut(publisher.deploymentJson(), deploymentFile)) {
        return EXIT_FAILURE;
    }
    // The ports are asked of the server, since an option of 0 does not tell which port was taken.
    // The seed is logged so that a later run can be given the same one with --seed.
    engine::logInfo("listening on {}: login port {}, game port {}, web port {}, seed {}", options.address,
                    server->loginPort(), server->gamePort(), server->web().port(), options.randomSeed);

    // Until here a signal ends the process in the default way; from here on it only asks the loop
    // to end.
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    // The sleep comes on top of the time that a step takes, so steps begin at least 5 ms apart. A
    // stop is noticed between steps and never cuts one short.
    while (!stopRequested) {
        server->step();
        std::this_thread::sleep_for(kStepInterval);
    }
    // The server writes its world as it ends, and may wait for the file a while: a second stop ends it at once.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    return EXIT_SUCCESS;
}
