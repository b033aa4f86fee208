// The one game of a fuzz target's process, started on first use and shut down at exit. Hostile input may be refused
// with a line in the log, but any failure that a test would report aborts the process, so that libFuzzer keeps the
// input that led there. So does an assertion box, unless the input is content: a studio's broken layout is reported
// in one, and stepped over.
#pragma once

#include "tests/support/OnlineGame.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

enum class Input { Hostile, Content };

// Without a server, on the blank scene.
HeadlessGame& offlineGame(Input input = Input::Hostile);
// Logged in as the development server's veteran, standing in town.
OnlineGame& gameInTown();
// The veteran in the first sample stage, its first monsters there. `inTown` runs once, in town on the way.
OnlineGame& gameInStage(void (*inTown)(OnlineGame&) = nullptr);

// Takes a fuzz input apart from the front. What is asked for beyond its end is zero or empty.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_rest(reinterpret_cast<const char*>(data), size) {}

    bool empty() const { return m_rest.empty(); }
    std::uint8_t byte();
    std::uint16_t u16();
    // Up to `most` bytes.
    std::string_view take(std::size_t most);
    // Up to the next NUL, which is skipped, or the end.
    std::string_view piece();
    std::string_view rest() { return take(m_rest.size()); }

private:
    std::string_view m_rest;
};
