// Sends a game master's commands. The server decides whether the account may give them.
#pragma once

#include "logic/Logic.h"

#include <cstdint>
#include <span>
#include <string_view>

struct CDatasetGmData;
struct MSG_GM_COMMAND_R;

class LogciGm : public LogicNet<LogciGm> {
public:
    enum Event { kCommandAccepted = 24002 };

    using GmCommand = CDatasetGmData;

    LogciGm();

    static std::span<const GmCommand> getCommands();
    // A word or a text too long for the message is not sent: cut, it would be another command.
    void requestSendCommand(std::string_view word, std::uint64_t first, std::uint64_t second, std::uint64_t third,
                            std::string_view text = {});

private:
    void broadcastCommand(const MSG_GM_COMMAND_R& reply);
};
