#include "devserver/core/MessageLog.h"

#include "net/messages/LoginMessages.h"

#include <utility>

namespace devserver {
namespace {

// One that is too short to decode may still hold part of a key, so only its header is kept.
template <class Msg>
void blankAccessKey(MessageLog::Entry& entry) {
    if (entry.id != Msg::kId)
        return;
    if (auto message = Msg::decode(entry.bytes)) {
        message->accessKey = {};
        entry.bytes.assign(message->bytes().begin(), message->bytes().end());
    } else {
        entry.bytes.resize(sizeof(_SMNET));
    }
}

} // namespace

void MessageLog::record(Direction direction, std::uint64_t roleId, std::span<const std::byte> message) {
    if (!m_recording)
        return;
    Entry entry{direction, _SMNET::view(message).msgId, roleId, {message.begin(), message.end()}};
    blankAccessKey<MSG_USER_LOGIN>(entry);
    blankAccessKey<MSG_REENTER_GAME>(entry);
    m_entries.push_back(std::move(entry));
}

std::vector<MessageId> MessageLog::ids() const {
    std::vector<MessageId> ids;
    for (const Entry& entry : m_entries) {
        if (entry.id != MSG_PULSE::kId && entry.id != MSG_TIME_SYNC::kId)
            ids.push_back(entry.id);
    }
    return ids;
}

} // namespace devserver
