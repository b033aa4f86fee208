// What the game does in a frame in which nothing happens: a dialog over a scene, and a quiet connection.
#include "engine/io/FileSystem.h"
#include "engine/render/Image.h"
#include "engine/text/GlyphCache.h"
#include "game/common/Question.h"
#include "net/Connection.h"
#include "tests/support/HeadlessGame.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <fmt/core.h>
#include <sys/socket.h>
#include <thread>

namespace {

// Everything that may load or rasterise on first use happens before the counters start: the dialog
// is opened, settled and drawn once, and the connection is made. Each of the 200 frames then steps
// and draws the game, and pumps the connection with the allocation counter read on either side.
// Any count above zero is work that an idle frame repeats.
constexpr int kFrames = 200;

// One counter for each thread, so what other threads allocate does not show in the main thread's
// figure.
thread_local long allocations = 0;

// The kernel completes a connection to a listening socket that nobody accepts from.
bool connectToSilentPeer() {
    // Stays open after success: closing a listener resets the connections still waiting in its
    // queue, and the peer would no longer be silent.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof(address);
    // The port was left at zero, so bind() picks a free one and getsockname() writes it back into
    // the address for the client to use.
    if (bind(listener, generic, size) != 0 || listen(listener, 1) != 0 || getsockname(listener, generic, &size) != 0) {
        return false;
    }
    Connection& connection = *Connection::getInstance();
    connection.ready("127.0.0.1", ntohs(address.sin_port));
    connection.connect();
    while (connection.isConnecting()) {
        std::this_thread::yield();
    }
    return connection.isConnected();
}

} // namespace

// Replaces the global operator for the whole program; direct calls to malloc are not counted.
// Running out of memory aborts instead of throwing.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    void* memory = std::malloc(size);
    if (!memory) {
        std::abort();
    }
    return memory;
}

[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

int main() {
    HeadlessGame game;
    game.launch();
    ask({.title = "Idle", .message = "Nothing happens here."});
    game.settle();
    game.drawFrame();
    if (!connectToSilentPeer()) {
        fmt::print(stderr, "cannot connect over the loopback interface\n");
        return EXIT_FAILURE;
    }

    int filesRead = 0;
    engine::FileSystem::instance().setReadObserver([&](const std::string&) { ++filesRead; });
    const std::size_t glyphsBefore = engine::GlyphCache::instance().getRasterisedCount();
    long pumpAllocations = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        game.step();
        game.drawFrame();
        // Only the pump is bracketed. If the counter goes from 1000 to 1003 across doUpdate(), 3
        // is added, whatever step() and drawFrame() allocated before.
        const long before = allocations;
        Connection::getInstance()->doUpdate(HeadlessGame::kFrameSeconds);
        pumpAllocations += allocations - before;
    }
    // The observer refers to a local of main(), so it is taken off before that local goes.
    engine::FileSystem::instance().setReadObserver(nullptr);

    fmt::print(
        "{} idle frames: {} glyphs rasterised, {} files read, {} allocations in the network pump; budget 0 each\n",
        kFrames, engine::GlyphCache::instance().getRasterisedCount() - glyphsBefore, filesRead, pumpAllocations);
}
