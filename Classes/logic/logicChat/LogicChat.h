// Keeps the recent lines of the public channels and the hero's private conversations, sends lines, and turns the
// server's announcements into system lines. Its events also carry the answers of the chat's small windows.
#pragma once

#include "app/SchedulerManager.h"
#include "logic/Logic.h"
#include "net/messages/ChatMessages.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct MSG_BROADCAST_LOTTERT_AWARD_INFO;
struct MSG_EQUIP_STAR_LEVELUP_BROADCAST;
struct MSG_EQUIP_UPGRADE_BROADCAST;

// How a line is shown. The wire numbers its channels differently: see ChatChannel.
enum class EChannel { World = 1, Guild, System, PrivateSent, PrivateReceived, Plain, City, Team };

struct ChatEventArgs : EventArgs {
    ChatEventArgs(std::uint64_t roleId, ChatChannel channel) : roleId(roleId), channel(channel) {}

    std::uint64_t roleId; // the partner; 0 for a public line
    ChatChannel channel;
};

struct EmotionEventArgs : EventArgs {
    explicit EmotionEventArgs(int emotionId) : emotionId(emotionId) {}

    int emotionId;
};

class LogicChat : public LogicNet<LogicChat> {
public:
    enum Event {
        kPartnerWaiting = 0,  // ChatEventArgs
        kOpenPrivateChat = 1, // ChatEventArgs
        kConversationRead = 2,
        kShowLinkChosen = 3, // fired by the ask box
        kChatWithChosen = 4, // fired by the ask box
        kLinesChanged = 5,
        kPublicLine = 6,    // EventPublicMsg
        kPrivateLine = 7,   // EventPrivateMsg
        kAdjunctChosen = 8, // AdjunctEventArgs, fired by the prop picker
        kEmotionChosen = 9, // EmotionEventArgs, fired by the emotion picker
    };

    struct EventPublicMsg : EventArgs {
        int serial = s_nextSerial++; // copies share it
        std::string text;
        std::string name;
        std::uint64_t senderId = 0; // 0 on guild and system lines
        EChannel channel = EChannel::World;
        int vipLevel = 0;
    };

    struct EventPrivateMsg : EventArgs {
        int serial = s_nextSerial++;
        std::uint64_t ownId = 0;
        std::uint64_t partnerId = 0;
        std::string text;
        std::string name; // the writer's
        int ordinal = 0;
        bool isOwn = false;
        bool isRead = false;
        int vipLevel = 0;
    };

    struct Partner {
        std::uint64_t roleId;
        std::string name;
    };

    LogicChat();

    void init() override;
    void reset() override;

    // Does nothing while the channel cools down, or for a text that is too long.
    void requestSendMsg(ChatChannel channel, std::string text);
    void requestBuyTrumpet(int count);
    // Seconds until the channel takes another line.
    int getCooldownLeft(ChatChannel channel) const;

    void addChatMsgInSysChannel(std::string_view text);
    // Oldest first.
    const std::vector<EventPublicMsg>& getLines(EChannel channel) { return m_lines[channel]; }
    // Forgets the city's lines when the hero has come to another city.
    void clearCityChat();

    std::uint64_t getChatObjectId() const { return m_chatObjectId; }
    void setChatObjectId(std::uint64_t roleId) { m_chatObjectId = roleId; }
    void setChatObjectIdAndOpenView(std::uint64_t roleId);
    void setChatobjectNameCard(const RoleNameCard& card) { m_chatObjectCard = card; }
    RoleNameCard getChatObjectNameCard() const;
    const std::vector<EventPrivateMsg>& getPrivateChat() { return m_privateChats[m_chatObjectId]; }
    void setChatlogReaded();
    // Whether that role has an unread private line.
    bool bEventPrivateMsg(std::uint64_t ownId) const;

    std::vector<Partner> pendingPartners; // who wrote, and whose conversation the town has not opened yet

private:
    // A channel's cooldown, in seconds.
    struct CDControll {
        int cdTime;
        int cdLeft = cdTime;
    };

    void onSwopMsgBroadcast(const MSG_CHAT_MSG_FROM_SERVER& message);
    void onGetOfflineMsgBroadcast(const MSG_OFFLINE_CHAT_MSG& message);
    void onChatError(const MSG_CHAT_MSG_R& reply);
    void onByTrumpet();
    void onEquipUpgradeBroadcast(const MSG_EQUIP_UPGRADE_BROADCAST& message);
    void onEquipStarLevelUpBroadcast(const MSG_EQUIP_STAR_LEVELUP_BROADCAST& message);
    void onLotteryBroadcast(const MSG_BROADCAST_LOTTERT_AWARD_INFO& message);
    void onSerCloseBroadcast();

    void doCDUpdate();
    void doCloseBorad();
    void addPublicLine(EChannel channel, std::string_view name, int vipLevel, std::string_view text,
                       std::uint64_t senderId);
    EventPrivateMsg makePrivateLine(std::uint64_t partnerId, std::string_view name, int vipLevel,
                                    std::string_view text);
    void keepOwnLine(std::string_view text);
    void receivePrivateLine(const MSG_CHAT_MSG_FROM_SERVER& message);
    void recordPartner(std::string_view name, bool online);
    void pushPrivateMessage(std::uint64_t partnerId, const EventPrivateMsg& line);
    void addPendingPartner(const EventPrivateMsg& line);

    static inline int s_nextSerial = 0;

    std::map<EChannel, std::vector<EventPublicMsg>> m_lines;
    std::map<std::uint64_t, std::vector<EventPrivateMsg>> m_privateChats;
    std::uint64_t m_chatObjectId = 0;
    RoleNameCard m_chatObjectCard{};
    int m_privateOrdinal = 0;
    int m_lastCityId = 0;
    std::map<ChatChannel, CDControll> m_cooldowns{{ChatChannel::Private, {3}},
                                                  {ChatChannel::World, {10}},
                                                  {ChatChannel::Guild, {4}},
                                                  {ChatChannel::City, {5}},
                                                  {ChatChannel::Team, {3}}};
    Timer m_cooldownTicker;
    Timer m_closeTicker;
    int m_closeTickCount = 0;
};
