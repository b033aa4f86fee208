// Module 24: the commands of the GM console.
#pragma once

#include "net/Codes.h"
#include "net/Message.h"
#include "net/records/TextRecords.h"

#include <array>

// Carries one console command with three 64-bit numbers and a text, and answers it with a bare
// result code.
struct MSG_GM_COMMAND : Message<MSG_GM_COMMAND, 24001> {
    GMCommand command;
    std::array<U64, 3> numbers;
    MsgData text;
};
static_assert(sizeof(MSG_GM_COMMAND) == 320);

struct MSG_GM_COMMAND_R : Message<MSG_GM_COMMAND_R, 24002> {
    I32 result;
};
static_assert(sizeof(MSG_GM_COMMAND_R) == 12);
