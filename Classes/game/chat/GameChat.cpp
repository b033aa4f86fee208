/*
 * Runs the chat window with its tabs, list and input row. m_tab selects the entry of kTabs that
 * says which lines are shown, which channel is sent to and whether the player may write. A tap on
 * a line stores copies of the line and its sender, and what follows, at once or after GameAskBox
 * has answered by event, works from those copies.
 */
#include "game/chat/GameChat.h"

#include "data/Tables.h"
#include "data/records/ShopRecords.h"
#include "game/chat/GameAskBox.h"
#include "game/common/PriceCheck.h"
#include "logic/logicChat/ChatBuilderLogic.h"
#include "logic/logicGuild/GuildLogic.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicTeam/LogicTeam.h"
#include "util/CommonTexts.h"

#include <map>

namespace {
constexpr int kLayout = 10000178;
constexpr int kMaxLineLength = 57;
enum TextId { kChatWithSelfText = 40034, kBuyTrumpetText = 40245 };

// isWritable is a function so that guild and team membership is asked anew whenever a tab is
// selected.
struct Tab {
    EChannel shown;
    ChatChannel sent;
    bool (*isWritable)();
};

const std::map<GameChat::ChatViewType, Tab> kTabs{
    {GameChat::kWorld, {EChannel::World, ChatChannel::World, [] { return true; }}},
    {GameChat::kGuild, {EChannel::Guild, ChatChannel::Guild, [] { return GuildLogic::getSingleton()->hasGuild(); }}},
    {GameChat::kSystem, {EChannel::System, ChatChannel::System, [] { return false; }}},
    {GameChat::kCity, {EChannel::City, ChatChannel::City, [] { return true; }}},
    {GameChat::kTeam, {EChannel::Team, ChatChannel::Team, [] { return LogicTeam::getSingleton()->haveTeam(); }}},
};

const ModuleRegistration<GameChat> registration(MODULE_CHAT);
} // namespace

GameChat::GameChat() : GameWindow(kLayout), m_input(Views(root()), {kField, kLink, kEmotion}, kMaxLineLength) {
    closeOnTap(kClose);
    onTap(kSend, [this] { send(); });
    for (const auto& entry : kTabs) {
        onTap(entry.first, [this, tab = entry.first] { selectTab(tab); });
    }
    // The list fetches its count and rows through these callbacks, so a new line or another tab
    // needs no more than refreshList.
    setItems(
        kList, ChatBuilder::kRowLayout, [this] { return static_cast<int>(lines().size()); },
        [this](Views row, int i) {
            ChatBuilderLogic::getSingleton()->getChatBuilder(lines()[i]).fillRow(row, i % 2 == 0);
        });
    onItemTap(kList, [this](int position) { onItemClick(position); });

    LogicChat* chat = LogicChat::getSingleton();
    subscribe(chat, LogicChat::kShowLinkChosen, {&GameChat::onShowItem, this});
    subscribe(chat, LogicChat::kChatWithChosen, {&GameChat::onChatWith, this});
    subscribe(chat, LogicChat::kPublicLine, [this] { refreshList(kList); });
    // Comes after setItems, since it refreshes the list that is set up there.
    selectTab(kWorld);
}

const std::vector<LogicChat::EventPublicMsg>& GameChat::lines() const {
    return LogicChat::getSingleton()->getLines(kTabs.at(m_tab).shown);
}

void GameChat::selectTab(ChatViewType tab) {
    m_tab = tab;
    selectOnly({kWorld, kGuild, kSystem, kCity, kTeam}, tab);
    for (const ViewId id : {kLink, kSend, kEmotion, kInputRow}) {
        setVisible(id, kTabs.at(tab).isWritable());
    }
    refreshList(kList);
}

void GameChat::send() {
    // Without a trumpet a world line is not sent; it stays in the field while one is offered for
    // sale.
    if (m_tab == kWorld && LogicProp::getSingleton()->getCountByTypeid(kPropsSundry, kTrumpetSundryId, false) == 0) {
        return offerTrumpet();
    }
    m_input.send(kTabs.at(m_tab).sent);
}

void GameChat::offerTrumpet() {
    const auto* goods = findRow<CDatasetE_storeData>(kTrumpetStoreRow);
    if (!goods) {
        return;
    }
    // The price is captured by value because the closure runs only once the question is answered.
    const auto buy = [price = goods->diamondPrice] {
        if (checkDiamonds(price)) {
            LogicChat::getSingleton()->requestBuyTrumpet(1);
        }
    };
    ask({.message = clientText(kBuyTrumpetText, goods->diamondPrice), .right = {{.action = buy, .green = true}}});
}

void GameChat::onItemClick(int position) {
    // A position past the last line is ignored, as it would index outside the lines.
    if (position >= std::ssize(lines())) {
        return;
    }
    // Copied, because the stored lines may have changed by the time the box or the role search
    // answers.
    m_clickedLine = ChatBuilder(lines()[position]);
    m_clickedSender = lines()[position].name;
    const bool hasLink = m_clickedLine.getFirstLink() != nullptr;
    // On the player's own line there is nobody to chat with, so a link is shown directly and a
    // line without one gets a notice.
    if (m_clickedSender == LogicHeroData::getSingleton()->getName()) {
        return hasLink ? onShowItem() : toastText(kChatWithSelfText);
    }
    // Another player's line without a link leads straight to the chat, and one with a link asks
    // first. A line without a link on the system tab does nothing.
    if (!hasLink && m_tab != kSystem) {
        onChatWith();
    } else if (auto* box = hasLink ? open<GameAskBox>(MODULE_ASKBOX) : nullptr) {
        box->showItemBtn(true);
    }
}

void GameChat::onShowItem() const {
    if (const ChatLink* link = m_clickedLine.getFirstLink()) {
        ChatInput::showItemLayout(*link);
    }
}

// The line gives only the sender's name, so a search has to find the role id. The id is set before
// the private chat opens, and this window closes last; until a card arrives it stays as it is.
void GameChat::onChatWith() {
    m_search.start(m_clickedSender, kSearchForChat, [this](const RoleNameCard& card) {
        LogicChat::getSingleton()->setChatObjectId(card.roleId);
        open(MODULE_PRIVATE_CHAT);
        close();
    });
}
