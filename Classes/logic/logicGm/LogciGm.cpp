/*
 * Passes a game master's command to the server and fires an event when the server accepts it; one
 * word is handled on the device instead.
 */
#include "logic/logicGm/LogciGm.h"

#include "app/GameConfig.h"
#include "data/Tables.h"
#include "data/records/TextRecords.h"
#include "net/messages/GmMessages.h"

LogciGm::LogciGm() {
    registeFunc(&LogciGm::broadcastCommand);
}

std::span<const LogciGm::GmCommand> LogciGm::getCommands() {
    return allRows<GmCommand>();
}

void LogciGm::requestSendCommand(std::string_view word, std::uint64_t first, std::uint64_t second, std::uint64_t third,
                                 std::string_view text) {
    // This word flips a client setting and sends nothing, so giving it twice restores the setting.
    if (word == "OFFTEAMDMG") {
        GameConfig::TEAM_FIGHT = !GameConfig::TEAM_FIGHT;
    } else if (word.size() < GMCommand::GetMaxLengthOfData() && text.size() < MsgData::GetMaxLengthOfData()) {
        sendMsg(MSG_GM_COMMAND{.command = word, .numbers = {first, second, third}, .text = text});
    }
}

void LogciGm::broadcastCommand(const MSG_GM_COMMAND_R& reply) {
    if (reply.result == kResultOk) {
        fireEvent(kCommandAccepted);
    }
}
