// Module 7: chat lines, and the trumpets that world chat costs.
#pragma once

#include "net/Codes.h"
#include "net/Message.h"
#include "net/records/RoleRecords.h"
#include "net/records/TextRecords.h"

#include <cstdint>

enum class ChatChannel : std::uint8_t { System = 0, Private = 1, World = 2, Guild = 3, City = 4, Team = 5 };

inline constexpr int kTrumpetSundryId = 103;
inline constexpr int kTrumpetStoreRow = 3;

inline constexpr int kResultChatNoTrumpet = 7001;
inline constexpr int kResultChatNoListener = 7003;
inline constexpr int kResultChatNoGuild = 7006;
inline constexpr int kResultChatNoTeam = 7007;
// The one refusal of MSG_CHAT_MSG_R that comes with a time.
inline constexpr int kResultChatMuted = 7004;

struct MSG_CHAT_MSG : TextMessage<MSG_CHAT_MSG, 7001> {
    Wire<ChatChannel> channel;
    U64 targetId; // the guild on its channel, else the private partner
    I16 textLength;
    Tail<char, 400> tail;

    static constexpr int GetMaxLengthOfMsg() { return decltype(tail)::kCapacity; }
};
static_assert(hasLayout<MSG_CHAT_MSG>(19, 1, 400));

// Servers declare room for 300 bytes, but pass on whatever a client could send.
struct MSG_CHAT_MSG_FROM_SERVER : TextMessage<MSG_CHAT_MSG_FROM_SERVER, 7002> {
    Wire<ChatChannel> channel;
    Unused<8> unused;
    U64 senderId; // 0 for none
    RoleName senderName;
    I16 textLength;
    I16 senderVipLevel;
    Tail<char, 400> tail;
};
static_assert(hasLayout<MSG_CHAT_MSG_FROM_SERVER>(54, 1, 400));

// A private line that was kept while the hero was away.
struct MSG_OFFLINE_CHAT_MSG : TextMessage<MSG_OFFLINE_CHAT_MSG, 7006> {
    U64 receiverId;
    RoleNameCard sender;
    Unused<4> unused;
    I16 senderVipLevel;
    U16 textLength;
    Tail<char, 300> tail;
};
static_assert(hasLayout<MSG_OFFLINE_CHAT_MSG>(184, 1, 300));

struct MSG_CHAT_MSG_BUY_TRUMPET : Message<MSG_CHAT_MSG_BUY_TRUMPET, 7007> {
    I16 count;
};
static_assert(sizeof(MSG_CHAT_MSG_BUY_TRUMPET) == 10);

// Sent only to refuse MSG_CHAT_MSG.
struct MSG_CHAT_MSG_R : Message<MSG_CHAT_MSG_R, 7008> {
    I32 result;
    Unused<9> unused;
    I32 mutedUntil; // seconds since 1970
};
static_assert(sizeof(MSG_CHAT_MSG_R) == 25);

// Sent only when the purchase failed.
struct MSG_CHAT_MSG_BUY_TRUMPET_R : Message<MSG_CHAT_MSG_BUY_TRUMPET_R, 7010> {
    Unused<4> unused;
};
static_assert(sizeof(MSG_CHAT_MSG_BUY_TRUMPET_R) == 12);
