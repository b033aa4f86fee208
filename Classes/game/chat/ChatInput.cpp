/*
 * Holds one outgoing chat line, checks it and sends it. The line itself is m_line, and the field
 * only displays it: links and emotions chosen elsewhere arrive as LogicChat events and are
 * appended, edits are merged in by reorderByText, and showLine then rewrites the field. send lets
 * findObjection judge the line before it goes out.
 */
#include "game/chat/ChatInput.h"

#include "data/Tables.h"
#include "data/records/TextRecords.h"
#include "game/commodity/GameCommodity.h"
#include "game/tips/PropTips.h"
#include "logic/logicProp/LogicProp.h"
#include "util/CommonTexts.h"

namespace {
enum TextId { kLinkTooLongText = 40054, kTooManyEmotionsText = 40055, kLineTooLongText = 40155, kEmptyBagText = 40162 };
enum TipId { kOneLinkTip = 1001, kMessageTooLongTip = 1002, kEmptyLineTip = 1003, kCooldownTip = 1005 };
constexpr int kMaxEmotions = 3;
constexpr int kMaxMessageBytes = MSG_CHAT_MSG::GetMaxLengthOfMsg();

// The link holds a copy of the record, so it keeps the values the prop had when it was chosen. An
// unknown uid or another kind gives nothing.
std::optional<ChatLink> linkToOwned(E_PROPS_TYPE kind, std::uint64_t uid) {
    const LogicProp& props = *LogicProp::getSingleton();
    const auto linkTo = [](const auto* record) { return record ? std::optional<ChatLink>(*record) : std::nullopt; };
    switch (kind) {
    case kPropsEquip: return linkTo(props.getEquipByID(uid));
    case kPropsItem: return linkTo(props.getItemByID(uid));
    case kPropsSundry: return linkTo(props.getSundryByID(uid));
    default: return std::nullopt;
    }
}
} // namespace

ChatInput::ChatInput(Views window, Ids ids, int limit) : Views(window), m_field(ids.field), m_limit(limit) {
    if (auto* field = get<EditTextView>(m_field)) {
        field->setMaxLength(limit);
        field->setOnEditListener(this);
    }
    onTap(ids.linkButton, [this] { chooseProp(); });
    onTap(ids.emotionButton, [] { ModuleBase::open(MODULE_PHIZ); });
    subscribe(LogicChat::getSingleton(), LogicChat::kAdjunctChosen, {&ChatInput::onAdjunctChoosed, this});
    subscribe(LogicChat::getSingleton(), LogicChat::kEmotionChosen, {&ChatInput::onEmotionChoosed, this});
}

void ChatInput::chooseProp() const {
    if (m_line.getFirstLink()) {
        return toastTip(kOneLinkTip);
    }
    std::vector<PropCommon> props;
    LogicProp::getSingleton()->getAllBagProps(props, false);
    if (props.empty()) {
        toastText(kEmptyBagText);
    } else if (auto* picker = ModuleBase::open<GameCommodity>(MODULE_COMMODITY)) {
        picker->setUseMode(GameCommodity::CommodityUseMode::All);
    }
}

// event.prop must not be null. An empty name stands both for a prop that was not found and for one
// without a name in its table.
void ChatInput::onAdjunctChoosed(const AdjunctEventArgs& event) {
    const auto link = linkToOwned(event.prop->kind, event.uid);
    const std::string name = link ? ChatBuilder::nameOf(*link) : "";
    if (name.empty()) {
        return;
    }
    if (std::ssize(name) + std::ssize(getText(m_field)) > kMaxMessageBytes) {
        return toastText(kLinkTooLongText);
    }
    m_line.appendLink(*link);
    showLine();
}

void ChatInput::onEmotionChoosed(const EmotionEventArgs& event) {
    if (const auto* emotion = findRow<CDatasetRes_emotionData>(event.emotionId)) {
        // An emotion is added as text at the end of the line: code "a" adds "/a".
        m_line.appendText(ChatBuilder::kEmotionSeperate + emotion->code);
        showLine();
    }
}

void ChatInput::onEditModeEnd(EditTextView*) {
    const std::string text = getText(m_field);
    // Masking comes before the merge, so a link whose label is changed by it is no longer found
    // and is dropped.
    m_line.reorderByText(StringUtil::isContainsMaskWord(text) ? StringUtil::replaceMaskWord(text, "***") : text);
    showLine();
}

// The order of the checks decides which reason the player is told when several apply.
std::optional<std::string> ChatInput::findObjection(ChatChannel channel) const {
    if (const int seconds = LogicChat::getSingleton()->getCooldownLeft(channel); seconds > 0) {
        return tipText(kCooldownTip, seconds);
    }
    const std::string text = m_line.toTextMsg();
    if (text.empty()) {
        return tipText(kEmptyLineTip);
    }
    // Counts bytes: with a limit of 57, nineteen characters of three bytes each fit and a
    // twentieth does not.
    const bool tooLong = std::ssize(text) > m_limit;
    // With too many emotions in a line that is also too long, a private chat names the emotions
    // and the other channels name the length.
    if (m_line.getEmotionCount() > kMaxEmotions && (!tooLong || channel == ChatChannel::Private)) {
        return clientText(kTooManyEmotionsText);
    }
    if (tooLong) {
        return clientText(kLineTooLongText);
    }
    // A link shows only its name but is sent with all its fields, so a short line can still be too
    // big to send.
    if (std::ssize(m_line.toServerMsg()) > kMaxMessageBytes) {
        return tipText(kMessageTooLongTip);
    }
    return std::nullopt;
}

void ChatInput::send(ChatChannel channel) {
    if (const auto objection = findObjection(channel)) {
        Toast::make(*objection);
        return;
    }
    LogicChat::getSingleton()->requestSendMsg(channel, m_line.toServerMsg());
    // Emptied as soon as the request is made, without waiting for an answer.
    m_line.clear();
    showLine();
}

void ChatInput::showItemLayout(const ChatLink& link) {
    std::visit([](const auto& record) { PropTips::show(record); }, link);
}
