/*
 * Sends the hero's chat, stores what arrives, and tells the views by events. Public lines are kept
 * by channel and private ones by partner, both in short lists that lose their oldest line first.
 * Server announcements about forging, lottery prizes and closing are turned into text and join the
 * system channel through the same path as ordinary public lines. A private line also marks its
 * partner as waiting and has the partner's card looked up. m_chatObjectId names the partner of the
 * open conversation, so it has to be set before a private line is sent.
 */
#include "logic/logicChat/LogicChat.h"

#include "app/Game.h"
#include "app/Toast.h"
#include "data/Tables.h"
#include "data/records/ShopRecords.h"
#include "logic/logicFriend/FriendLogic.h"
#include "logic/logicGuild/GuildLogic.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicProp/PropUtil.h"
#include "logic/logicProp/PropertiesLogic.h"
#include "net/messages/ItemMessages.h"
#include "net/messages/LotteryMessages.h"
#include "util/CommonTexts.h"
#include "util/TimeUtil.h"

#include <algorithm>
#include <utility>

namespace {
enum TextId {
    kMutedText = 40173,
    kMutedEndText = 40176,
    kSystemNameText = 40180,
    kClosingText = 40196,
    kIntensifiedText = 50080,
    kStarRaisedText = 50081,
    kLotteryText = 50160
};
constexpr std::pair<int, int> kRefusalTexts[] = {{kResultChatNoTrumpet, 40247},
                                                 {kResultChatNoListener, 40246},
                                                 {kResultChatNoGuild, 40248},
                                                 {kResultChatNoTeam, 40249}};

// This limit holds for each channel and the next for each partner, so a busy channel cannot push
// out the lines of another.
constexpr std::size_t kMaxPublicLines = 30;
constexpr std::size_t kMaxPrivateLines = 20;
constexpr int kMaxTextBytes = MSG_CHAT_MSG::GetMaxLengthOfMsg();
constexpr float kTickSeconds = 1;
// Counted in ticks of kTickSeconds, so this is 4 minutes and 45 seconds after the countdown
// starts.
constexpr int kLastClosingTick = 285;
// Must stay in ascending order, because doCloseBorad looks it up with a binary search.
constexpr int kClosingTicks[] = {1, 120, 240, 270, kLastClosingTick};
constexpr auto kHighlightColor = static_cast<E_EQUIP_COLOR>(4);

// Adds first and trims after, so the list never stays above its limit. The 31st public line of a
// channel pushes out the first.
template <class Line>
void appendBounded(std::vector<Line>& lines, const Line& line, std::size_t limit) {
    lines.push_back(line);
    if (lines.size() > limit) {
        lines.erase(lines.begin());
    }
}

std::string colorMarkOf(E_PROPS_TYPE kind, int typeId) {
    return PropUtil::getColorStr(PropUtil::getPropColor(kind, typeId));
}

// The level is a template parameter because one caller passes a number and the other a word for
// the stars. The result may be empty, and the callers then announce nothing.
template <class Broadcast, class Level>
std::optional<std::string> forgingNews(int textId, const Broadcast& message, const Level& level) {
    return namingText(textId, message.playerName.view(), colorMarkOf(kPropsEquip, message.equipTypeId),
                      PropUtil::getPropName(kPropsEquip, message.equipTypeId), PropUtil::getColorStr(kHighlightColor),
                      level);
}
} // namespace

// This ticker runs from construction on. Neither init() nor reset() touches it or the cooldowns,
// so a wait goes on counting down through a reset.
LogicChat::LogicChat()
    : m_cooldownTicker(
          Game::getInstance()->getSchedulerManager().start(kTickSeconds, 0, [this](float) { doCDUpdate(); })) {
    registeFunc(&LogicChat::onSwopMsgBroadcast);
    registeFunc(&LogicChat::onChatError);
    registeFunc(&LogicChat::onGetOfflineMsgBroadcast);
    registeFunc(&LogicChat::onEquipUpgradeBroadcast);
    registeFunc(&LogicChat::onEquipStarLevelUpBroadcast);
    registeFunc(&LogicChat::onLotteryBroadcast);
    registeFunc<MSG_SERVER_GOING_TO_CLOSE_NOTIFY>(&LogicChat::onSerCloseBroadcast);
    registeFunc<MSG_CHAT_MSG_BUY_TRUMPET_R>(&LogicChat::onByTrumpet);
}

void LogicChat::init() {
    m_chatObjectCard = {};
    // Since reset() comes through here too, a closing countdown does not go on afterwards.
    m_closeTicker.cancel();
}

void LogicChat::reset() {
    init();
    m_lines.clear();
    pendingPartners.clear();
    m_privateChats.clear();
    m_chatObjectId = 0;
    // The count can start again only because the private lines were cleared above. Otherwise new
    // lines would repeat the ordinals of kept ones.
    m_privateOrdinal = 0;
    m_lastCityId = 0;
}

// Sending

void LogicChat::requestSendMsg(ChatChannel channel, std::string text) {
    if (getCooldownLeft(channel) > 0) {
        return;
    }
    // A channel without an entry in m_cooldowns has no wait at all.
    if (const auto cooldown = m_cooldowns.find(channel); cooldown != m_cooldowns.end()) {
        cooldown->second.cdLeft = cooldown->second.cdTime;
    }
    StringUtil::clearBrStr(text);
    // Measured in bytes, not characters, and on the text as clearBrStr leaves it.
    if (std::ssize(text) >= kMaxTextBytes) {
        return;
    }
    MSG_CHAT_MSG request{};
    request.channel = channel;
    // A guild line is addressed to the guild. Other channels carry the current partner's id, which
    // is also the one that keepOwnLine files a private line under.
    request.targetId = channel == ChatChannel::Guild ? GuildLogic::getSingleton()->getGuildId() : m_chatObjectId;
    request.setText(text);
    if (channel == ChatChannel::Private) {
        // The hero's own line is stored here without waiting for a reply. receivePrivateLine in
        // turn does not store a line whose sender is the hero.
        keepOwnLine(text);
    }
    sendMsg(request);
}

void LogicChat::keepOwnLine(std::string_view text) {
    const LogicHeroData& hero = *LogicHeroData::getSingleton();
    EventPrivateMsg line = makePrivateLine(m_chatObjectId, hero.getName(), hero.getActivateViplv(), text);
    line.isOwn = true;
    pushPrivateMessage(m_chatObjectId, line);
    FriendLogic& friends = *FriendLogic::getSingleton();
    if (const auto contact = friends.getRecentInfoByID(m_chatObjectId)) {
        friends.setRecentContactInfo(*contact);
    }
    fireEvent(kLinesChanged);
}

void LogicChat::requestBuyTrumpet(int count) {
    sendMsg(MSG_CHAT_MSG_BUY_TRUMPET{.count = static_cast<std::int16_t>(count)});
}

// In seconds, as doCDUpdate takes off one with each tick. Zero means that the channel is free.
int LogicChat::getCooldownLeft(ChatChannel channel) const {
    const auto cooldown = m_cooldowns.find(channel);
    return cooldown == m_cooldowns.end() ? 0 : cooldown->second.cdLeft;
}

void LogicChat::doCDUpdate() {
    for (auto& [channel, cooldown] : m_cooldowns) {
        cooldown.cdLeft = std::max(cooldown.cdLeft - 1, 0);
    }
}

void LogicChat::onChatError(const MSG_CHAT_MSG_R& reply) {
    if (reply.result == kResultChatMuted) {
        Toast::make(clientText(kMutedText) + TimeUtil::toServerDateAndTime(reply.mutedUntil, TimeUtil::kLocalized) +
                    clientText(kMutedEndText));
    }
    // Results that the table lacks show nothing, and so does success.
    for (const auto& [result, textId] : kRefusalTexts) {
        if (reply.result == result) {
            toastText(textId);
        }
    }
}

void LogicChat::onByTrumpet() {
    Toast::make("Buy trumpet failed");
}

// Public lines

void LogicChat::onSwopMsgBroadcast(const MSG_CHAT_MSG_FROM_SERVER& message) {
    // The length comes with the message, so a negative or too large one is refused before text()
    // is called.
    if (message.textLength < 0 || message.textLength > kMaxTextBytes) {
        return;
    }
    const auto add = [&](EChannel channel, std::uint64_t senderId) {
        addPublicLine(channel, message.senderName.view(), message.senderVipLevel, message.text(), senderId);
    };
    // The role id is zero except for a private line, where the case below fills in the sender.
    ChatEventArgs event(0, message.channel);
    switch (event.channel) {
    case ChatChannel::System: addChatMsgInSysChannel(message.text()); break;
    case ChatChannel::World: add(EChannel::World, message.senderId); break;
    // Guild lines are stored with sender id 0, as system lines are, so a view cannot tell from the
    // id who wrote one.
    case ChatChannel::Guild: add(EChannel::Guild, 0); break;
    case ChatChannel::City: add(EChannel::City, message.senderId); break;
    case ChatChannel::Team: add(EChannel::Team, message.senderId); break;
    case ChatChannel::Private:
        event.roleId = message.senderId;
        receivePrivateLine(message);
        break;
    }
    // A public line has by now fired kPublicLine with its content, and this second event only says
    // which channel changed. Announcements made in the client call addChatMsgInSysChannel directly
    // and fire the first alone.
    fireEvent(kLinesChanged, event);
}

void LogicChat::addChatMsgInSysChannel(std::string_view text) {
    addPublicLine(EChannel::System, clientText(kSystemNameText), 0, text, 0);
}

void LogicChat::addPublicLine(EChannel channel, std::string_view name, int vipLevel, std::string_view text,
                              std::uint64_t senderId) {
    // Checked here as well, because announcements do not pass through the check in
    // onSwopMsgBroadcast.
    if (std::ssize(text) > kMaxTextBytes) {
        return;
    }
    EventPublicMsg line;
    line.text = text;
    line.name = name;
    line.senderId = senderId;
    line.channel = channel;
    line.vipLevel = vipLevel;
    // Stored before the event, so a listener that reads the channel's list finds the line in it.
    appendBounded(m_lines[channel], line, kMaxPublicLines);
    fireEvent(kPublicLine, line);
}

void LogicChat::clearCityChat() {
    const int cityId = LogicMap::getSingleton()->getAreaId();
    // Stores the new area and compares the old one in a single step. Going from area 3 to 5 clears
    // the lines, while a second call in area 5 keeps them.
    if (std::exchange(m_lastCityId, cityId) != cityId) {
        m_lines[EChannel::City].clear();
    }
}

// Announcements

void LogicChat::onEquipUpgradeBroadcast(const MSG_EQUIP_UPGRADE_BROADCAST& message) {
    // The code holds more than the level, and the remainder is the level to show.
    if (auto line = forgingNews(kIntensifiedText, message, message.intensifyCode % EquipAttribute::kLevelsPerCode)) {
        addChatMsgInSysChannel(*line);
    }
}

void LogicChat::onEquipStarLevelUpBroadcast(const MSG_EQUIP_STAR_LEVELUP_BROADCAST& message) {
    if (auto line = forgingNews(kStarRaisedText, message, PropUtil::getRiseStarWord(message.starCode))) {
        addChatMsgInSysChannel(*line);
    }
}

void LogicChat::onLotteryBroadcast(const MSG_BROADCAST_LOTTERT_AWARD_INFO& message) {
    if (const auto* award = findRow<CDatasetAwardData>(message.awardId)) {
        // The binding has to name all three parts of the prize, and the attribute quiets the
        // warning about the unused count.
        [[maybe_unused]] const auto& [kind, typeId, count] = award->prize;
        if (auto line = namingText(kLotteryText, message.playerName.view(), colorMarkOf(kind, typeId),
                                   PropUtil::getPropName(kind, typeId))) {
            addChatMsgInSysChannel(*line);
        }
    }
}

void LogicChat::onSerCloseBroadcast() {
    // A repeated notice does not restart a countdown that is under way. Once it has ended, a new
    // notice starts again from zero.
    if (!m_closeTicker.isRunning()) {
        m_closeTickCount = 0;
        m_closeTicker =
            Game::getInstance()->getSchedulerManager().start(kTickSeconds, 0, [this](float) { doCloseBorad(); });
    }
}

void LogicChat::doCloseBorad() {
    // The count goes up before the lookup, so the first tick is number 1 and announces at once.
    // The others follow at 2 minutes, 4 minutes, 4:30 and 4:45.
    if (std::ranges::binary_search(kClosingTicks, ++m_closeTickCount)) {
        addChatMsgInSysChannel(clientText(kClosingText));
    }
    if (m_closeTickCount == kLastClosingTick) {
        m_closeTicker.cancel();
    }
}

// Private lines

LogicChat::EventPrivateMsg LogicChat::makePrivateLine(std::uint64_t partnerId, std::string_view name, int vipLevel,
                                                      std::string_view text) {
    EventPrivateMsg line;
    line.ownId = LogicHeroData::getSingleton()->roleId;
    line.partnerId = partnerId;
    line.text = text;
    line.name = name;
    // One counter serves all partners, so lines from different conversations can be put in order
    // too.
    line.ordinal = m_privateOrdinal++;
    line.vipLevel = vipLevel;
    return line;
}

void LogicChat::receivePrivateLine(const MSG_CHAT_MSG_FROM_SERVER& message) {
    EventPrivateMsg line =
        makePrivateLine(message.senderId, message.senderName.view(), message.senderVipLevel, message.text());
    recordPartner(line.name, true);
    // The hero's own line is not filed as if she were her own partner, but the event below still
    // goes out for it.
    if (line.partnerId != line.ownId) {
        pushPrivateMessage(line.partnerId, line);
    }
    fireEvent(kPrivateLine, line);
    // Id 0 stands for no role, so there is no one to list as waiting.
    if (line.partnerId != 0) {
        addPendingPartner(line);
        fireEvent(kPartnerWaiting, ChatEventArgs(line.partnerId, ChatChannel::Private));
    }
}

void LogicChat::onGetOfflineMsgBroadcast(const MSG_OFFLINE_CHAT_MSG& message) {
    EventPrivateMsg line =
        makePrivateLine(message.sender.roleId, message.sender.name.view(), message.senderVipLevel, message.text());
    // Replaces the hero's id that makePrivateLine filled in with the receiver named by the
    // message. bEventPrivateMsg later counts the line as unread for that role.
    line.ownId = message.receiverId;
    addPendingPartner(line);
    pushPrivateMessage(line.partnerId, line);
    recordPartner(line.name, false);
    fireEvent(kLinesChanged);
}

// The partner's card comes from a search by name, and a line without a name has no one to search for.
void LogicChat::recordPartner(std::string_view name, bool online) {
    if (!StringUtil::isBlank(name)) {
        FriendLogic::getSingleton()->requestSearchPlayer(name, kSearchForChat, true, online);
    }
}

void LogicChat::pushPrivateMessage(std::uint64_t partnerId, const EventPrivateMsg& line) {
    appendBounded(m_privateChats[partnerId], line, kMaxPrivateLines);
}

void LogicChat::addPendingPartner(const EventPrivateMsg& line) {
    // Each partner waits once however many lines come in, under the name of the first one.
    if (std::ranges::find(pendingPartners, line.partnerId, &Partner::roleId) == pendingPartners.end()) {
        pendingPartners.push_back({line.partnerId, line.name});
    }
}

void LogicChat::setChatObjectIdAndOpenView(std::uint64_t roleId) {
    // Set before the event, so that whatever the opened view reads or sends already concerns this
    // partner.
    m_chatObjectId = roleId;
    PropertiesLogic::getSingleton()->setPropRoleID(roleId, PropertiesLogic::kQueryOtherRole);
    fireEvent(kOpenPrivateChat, ChatEventArgs(roleId, ChatChannel::Private));
}

RoleNameCard LogicChat::getChatObjectNameCard() const {
    // A card with a role id wins. Otherwise the recent contacts are searched, and a partner
    // unknown there gives an empty card.
    if (m_chatObjectCard.roleId != 0) {
        return m_chatObjectCard;
    }
    const auto known = FriendLogic::getSingleton()->getRecentInfoByID(m_chatObjectId);
    return known ? known->card : RoleNameCard{};
}

void LogicChat::setChatlogReaded() {
    // The lookup makes an empty conversation if the partner has none, so the loop then does
    // nothing and the event still fires.
    for (EventPrivateMsg& line : m_privateChats[m_chatObjectId]) {
        line.isRead = true;
    }
    fireEvent(kConversationRead);
}

bool LogicChat::bEventPrivateMsg(std::uint64_t ownId) const {
    // Lines stored for another role do not count, so the answer is about the given role alone,
    // over all its partners.
    const auto isUnread = [ownId](const EventPrivateMsg& line) { return line.ownId == ownId && !line.isRead; };
    return std::ranges::any_of(m_privateChats,
                               [&](const auto& chat) { return std::ranges::any_of(chat.second, isUnread); });
}
