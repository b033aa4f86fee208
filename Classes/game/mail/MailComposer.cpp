/*
 * Runs the sheet on which a mail is written: it tidies each field as its edit ends, checks the
 * whole sheet on send and hands the mail to MailLogic. While the recipient's id is 0, send() first
 * looks the name up; the player found becomes the recipient and send() runs again from the top,
 * checks included. m_state keeps a second search or mail from starting while one is awaited, and
 * stopWaiting() opens the way again. An attachment comes in through the chat logic's event and
 * stays until another replaces it or the mail has gone out.
 */
#include "game/mail/MailComposer.h"

#include "game/commodity/GameCommodity.h"
#include "game/mail/MailTaker.h"
#include "logic/logicChat/LogicChat.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMail/MailLogic.h"
#include "scene/ModuleBase.h"
#include "util/CommonTexts.h"

#include <utility>

namespace {

// The fields limit characters, and the send check as many bytes.
constexpr int kMaxNameLength = 25;
constexpr int kMaxTitleLength = 18;
constexpr int kMaxTextLength = 72;
constexpr int kPriceShare = 10;

enum Tip {
    kNoRecipientTip = 1050,
    kLongTitleTip = 1051,
    kLongTextTip = 1052,
    kBadPriceTip = 1053,
    kBadCountTip = 1054,
    kNoPostageTip = 1055
};
enum ClientText {
    kOnlyOwnedText = 40129,
    kSentText = 40130,
    kAttachedText = 40131,
    kToSelfText = 40137,
    kNoPriceText = 40153,
    kOnePieceText = 40154,
    kNoTitleText = 40157
};

// Both overloads return false, so a check can tell the player why and fail in a single return
// statement.
bool refuse(Tip tip) {
    toastTip(tip);
    return false;
}

bool refuse(ClientText text) {
    toastText(text);
    return false;
}

bool isDigits(const std::string& text) {
    return StringUtil::bCharacterIllegal(text.c_str());
}

// Taking one mark out can join the halves of another.
std::string withoutBreaks(std::string text) {
    constexpr std::string_view kBreak = "{br}";
    // With "{b{br}r}" the first pass leaves "{br}", which the second takes out.
    while (text.find(kBreak) != std::string::npos) {
        StringUtil::replaceStr(text, kBreak, "");
    }
    return text;
}

std::string masked(const std::string& text) {
    return StringUtil::isContainsMaskWord(text) ? StringUtil::replaceMaskWord(text, "***") : text;
}

} // namespace

MailComposer::MailComposer(Views window) : Views(window) {
    // A limit of 0 keeps the maximum length that the field already has.
    const std::pair<int, int> limits[] = {
        {kRecipient, kMaxNameLength}, {kTitle, kMaxTitleLength}, {kPrice, 0}, {kCount, 0}};
    for (const auto& [id, maxLength] : limits) {
        if (auto* field = get<EditTextView>(id)) {
            field->setOnEditListener(this);
            field->setMaxLength(maxLength > 0 ? maxLength : field->getMaxLength());
        }
    }
    if (auto* box = get<EditBox>(kText)) {
        box->setOnEditListener(this);
        box->setMaxLength(kMaxTextLength);
    }
    onTap(kPickFriend, [] { ModuleBase::open(MODULE_FRIENDSLIST); });
    onTap(kSend, [this] { send(); });

    subscribe(MailLogic::getSingleton(), MailLogic::kSent, {&MailComposer::onSent, this});
    subscribe(MailLogic::getSingleton(), MailLogic::kSendFailed, {&MailComposer::stopWaiting, this});
    subscribe(LogicChat::getSingleton(), LogicChat::kAdjunctChosen,
              [this](const AdjunctEventArgs& event) { attach(*event.prop); });
}

// Only stores the pair; showRecipient() writes the name to the field. An id of 0 makes the next
// send search for the name in the field.
void MailComposer::setRecipient(std::string_view name, std::uint64_t roleId) {
    m_recipientName = name;
    m_recipientId = roleId;
}

void MailComposer::showRecipient() const {
    // With no stored name the field is left alone, so a name that replyTo() put there stays.
    if (!m_recipientName.empty()) {
        setText(kRecipient, m_recipientName);
    }
}

void MailComposer::replyTo(const MailItem& mail) {
    // The stored name and id may belong to someone else. Clearing them makes send() look up the
    // sender by the name in the field.
    setRecipient("", 0);
    setText(kRecipient, mail.senderName);
    setText(kTitle, mail.title);
}

void MailComposer::attach(const PropCommon& prop) {
    // This is a copy, so later edits and the send check compare with the count the prop had when
    // it was chosen.
    m_attachment = prop;
    setImage(kPropIcon, prop.iconPath);
    setText(kPropLabel, clientText(kAttachedText));
    setVisible(kPriceCover, false);
    setVisible(kCountCover, false);
    for (const int id : {kPrice, kCount}) {
        setVisible(id, true);
        setEnabled(id, true);
        // A start of 1 meets both the rule that the price is above 0 and the rule that equipment
        // goes as one piece.
        setNumber(id, 1);
    }
}

// Editing

void MailComposer::onEditModeBegin(EditTextView* field) {
    // Kept so that a price or count that isDigits() turns down can be put back when the edit ends.
    m_textBeforeEdit = field->getText();
}

void MailComposer::onEditModeEnd(EditTextView* field) {
    const std::string text = withoutBreaks(field->getText());
    const int id = field->getId();
    if (id == kRecipient) {
        field->setText(text);
        // The stored id may not fit the name now in the field, so it is dropped and the name is
        // searched for on send.
        setRecipient("", 0);
    } else if (id == kTitle) {
        field->setText(masked(text));
    } else if (isDigits(text)) {
        // Of the four fields listened to, only price and count get this far.
        field->setText(text);
        onAmountEdited();
    } else {
        field->setText(m_textBeforeEdit);
    }
}

void MailComposer::onEditModeEnd(EditBox* box) {
    // Breaks go first, so that a word split by a break mark is whole when the mask looks for it.
    box->setText(masked(withoutBreaks(box->getText())));
}

void MailComposer::onAmountEdited() {
    const int price = numberIn(kPrice);
    // Whole tenths only: a price of 57 shows 5, while 10 or less shows nothing.
    setText(kPriceTenth, price > kPriceShare ? std::to_string(price / kPriceShare) : "");
    // With 5 owned, a count of 8 brings the toast and is set back to 5.
    if (m_attachment && numberIn(kCount) > m_attachment->count) {
        toastText(m_attachment->kind == kPropsEquip ? kOnePieceText : kOnlyOwnedText, m_attachment->count);
        setNumber(kCount, m_attachment->count);
    }
}

int MailComposer::numberIn(int id) const {
    return StringUtil::toInt(getText(id));
}

// Sending

bool MailComposer::checkTexts() const {
    // The tests stop at the first that fails, so one try gives one message.
    const LogicHeroData& hero = *LogicHeroData::getSingleton();
    const std::string recipient = getText(kRecipient);
    const std::string title = getText(kTitle);
    if (recipient.empty()) {
        return refuse(kNoRecipientTip);
    }
    if (recipient == hero.getName()) {
        return refuse(kToSelfText);
    }
    if (title.empty()) {
        return refuse(kNoTitleText);
    }
    if (title.size() > kMaxTitleLength) {
        return refuse(kLongTitleTip);
    }
    if (getText(kText).size() > kMaxTextLength) {
        return refuse(kLongTextTip);
    }
    return hero.gold >= kMailPostage || refuse(kNoPostageTip);
}

bool MailComposer::checkAttachment() const {
    // Without a prop, whatever the price and count fields say is not tested.
    if (!m_attachment) {
        return true;
    }
    if (numberIn(kPrice) <= 0) {
        return refuse(kNoPriceText);
    }
    if (!isDigits(getText(kPrice))) {
        return refuse(kBadPriceTip);
    }
    const int count = numberIn(kCount);
    // Equipment goes as exactly one piece. Other props may go up to the number held: with 5 held,
    // 6 is refused.
    if (!isDigits(getText(kCount)) || (m_attachment->kind == kPropsEquip && count != 1) ||
        count > m_attachment->count) {
        return refuse(kBadCountTip);
    }
    return checkMailPrice(numberIn(kPrice));
}

void MailComposer::send() {
    // A tap while a search or a mail is awaited still gets its checks, but goes no further.
    if (!checkTexts() || !checkAttachment() || m_state != State::Writing) {
        return;
    }
    if (m_recipientId == 0) {
        m_state = State::Searching;
        m_search.start(
            getText(kRecipient), kSearchForMail,
            [this](const RoleNameCard& card) { onPlayerFound(card.name.view(), card.roleId); },
            [this] { stopWaiting(); });
        return;
    }
    // Set before the request, so no second mail can follow until a reply, or a call of
    // stopWaiting(), resets it.
    m_state = State::Sending;
    MailLogic::getSingleton()->requestMailSend(m_recipientId, getText(kTitle), getText(kText),
                                               m_attachment ? m_attachment->uid : 0, numberIn(kPrice),
                                               numberIn(kCount));
}

// Other windows search too, so a result counts only when it is the one asked for.
void MailComposer::onPlayerFound(std::string_view name, std::uint64_t roleId) {
    if (m_state == State::Searching) {
        setRecipient(name, roleId);
        // The state must be Writing again first, or send() would return at once. With the id now
        // known, it goes on to the request.
        stopWaiting();
        send();
    }
}

void MailComposer::onSent() {
    stopWaiting();
    toastText(kSentText);
    for (const int id : {kRecipient, kTitle, kText, kPrice, kCount, kPriceTenth, kPropLabel}) {
        setText(id, "");
    }
    setImage(kPropIcon, "");
    // Otherwise the next mail would be checked and sent with this one's prop.
    m_attachment.reset();
}
