/*
 * Keeps one started game of each game type for the process, and cuts a fuzz input into bytes,
 * numbers and strings. Each entry point hands startOnce() its own start function, which runs on
 * the first call alone. gameInStage() and gameInTown() share one game, so whichever is called
 * first decides where it stands. A FuzzInput hands out views into the caller's buffer, so they
 * last no longer than that buffer.
 */
#include "fuzz/support/FuzzGame.h"

#include "app/SceneID.h"
#include "devserver/features/Stages.h"
#include "engine/core/MessageBox.h"
#include "logic/logicBattle/LogicEntityMgr.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

class AbortOnFailure : public testing::EmptyTestEventListener {
    void OnTestPartResult(const testing::TestPartResult& result) override {
        if (result.failed()) {
            std::fprintf(stderr, "%s:%d: %s\n", result.file_name() ? result.file_name() : "?", result.line_number(),
                         result.message());
            std::abort();
        }
    }
};

// Game and server are left to the end of the process, which ends them as a test does: the game shut down first, and
// its folders removed with it.
template <class Game>
Game& startOnce(Input input, void (*start)(Game&)) {
    static Game* const game = [input, start] {
        testing::UnitTest::GetInstance()->listeners().Append(new AbortOnFailure);
        static engine::Subscription boxes;
        if (input == Input::Hostile) {
            boxes = engine::observeMessageBoxes([](std::string_view title, std::string_view text) {
                std::fprintf(stderr, "message box %.*s: %.*s\n", static_cast<int>(title.size()), title.data(),
                             static_cast<int>(text.size()), text.data());
                std::abort();
            });
        }
        auto* started = new Game;
        started->allowErrors();
        start(*started);
        // Exit handlers run in reverse order, so statics completed while the game was starting are
        // still there when it is deleted.
        std::atexit([] { delete game; });
        return started;
    }();
    return *game;
}

} // namespace

HeadlessGame& offlineGame(Input input) {
    return startOnce<HeadlessGame>(input, [](HeadlessGame& game) { game.launch(); });
}

OnlineGame& gameInStage(void (*inTown)(OnlineGame&)) {
    constexpr int kPortalScreen = 10012;
    constexpr int kFirstStage = 20011;
    // Static, because a lambda that captured it would not convert to the plain function pointer
    // that startOnce() takes.
    static void (*const visit)(OnlineGame&) = inTown;
    return startOnce<OnlineGame>(Input::Hostile, [](OnlineGame& game) {
        game.veteran().position = {kPortalScreen, 1950, 125};
        if (!game.enterTown(game.veteran()))
            std::abort();
        if (visit)
            visit(game);
        if (game.server().feature<devserver::Stages>().enter(game.veteran(), kFirstStage) != kResultOk ||
            !game.waitForScene(kLandBattleScene) ||
            !game.waitUntil([] { return !LogicEntityMgr::getSingleton()->monsters.empty(); }))
            std::abort();
    });
}

OnlineGame& gameInTown() {
    return startOnce<OnlineGame>(Input::Hostile, [](OnlineGame& game) {
        if (!game.enterTown(game.veteran()))
            std::abort();
    });
}

std::uint8_t FuzzInput::byte() {
    const std::string_view taken = take(1);
    return taken.empty() ? 0 : static_cast<std::uint8_t>(taken.front());
}

// The low byte is read in a statement of its own, as the operands of | have no fixed order. The
// bytes 34 12 give 0x1234, and a lone last 34 gives 0x0034.
std::uint16_t FuzzInput::u16() {
    const std::uint16_t low = byte();
    return static_cast<std::uint16_t>(low | byte() << 8);
}

std::string_view FuzzInput::take(std::size_t most) {
    const std::string_view taken = m_rest.substr(0, most);
    m_rest.remove_prefix(taken.size());
    return taken;
}

// "ab\0cd" gives "ab" and leaves "cd". Without a NUL, `end` is npos: take() clamps it to what is
// left, and the second take() finds nothing to skip.
std::string_view FuzzInput::piece() {
    const std::size_t end = m_rest.find('\0');
    const std::string_view taken = take(end);
    take(1);
    return taken;
}
