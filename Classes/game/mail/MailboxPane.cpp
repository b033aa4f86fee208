/*
 * Fills one mailbox's list and the detail pane beside it, using the set of view ids it is given.
 * It remembers the shown mail by id and looks it up again at each refresh, so a mail that has gone
 * gives way to the placeholder. showRow() sets that id, requests the details if they are missing
 * and refreshes; the attachment part appears on a refresh after they have loaded. The mails are
 * read by reference from a list kept elsewhere, which must outlive the pane.
 */
#include "game/mail/MailboxPane.h"

#include "app/ui/widget/TimerView.h"
#include "game/backpack/PropDisplay.h"
#include "game/common/PropCell.h"
#include "game/tips/PropTips.h"
#include "logic/logicMail/MailLogic.h"
#include "logic/logicProp/PropUtil.h"
#include "util/CommonTexts.h"
#include "util/TimeUtil.h"

#include <algorithm>
#include <fmt/format.h>
#include <utility>

namespace {

constexpr int kRowLayout = 10000133;
// Shorter lists are filled up with blank rows: 2 mails give 4 rows, and positions 2 and 3 have no
// mail.
constexpr int kLeastRows = 4;
enum RowViewId { kReadMark = 401, kSender = 402, kDate = 403, kAttachmentMark = 404, kTitle = 405, kTimeLeft = 406 };
enum ClientText {
    kFromText = 30083,
    kSubjectText = 30084,
    kMessageText = 30085,
    kGoldText = 40007,
    kDiamondsText = 40008
};

std::string contentOf(const MailItem& mail) {
    // The doubled braces come out as a literal {br} mark, since fmt would read single ones as a
    // placeholder.
    return fmt::format("{}||ffffff||{}{{br}}{}{{br}}||ffffff||  {}{{br}}{}{{br}}||ffffff||  {}{{br}}",
                       clientText(kFromText), mail.senderName, clientText(kSubjectText), mail.title,
                       clientText(kMessageText), mail.content);
}

// Stack is ItemSaveInfo or SundriesSaveInfo, which are filled from the same fields.
template <class Stack>
Stack stackOf(const MailAttachment& attachment) {
    return {
        .uid = attachment.uid, .typeId = attachment.typeId, .count = attachment.count, .location = PropLocation::Mail};
}

EquipSaveInfo pieceOf(const MailAttachment& attachment) {
    // The count is limited in a copy, so the mail's own data stays as it arrived. A negative count
    // becomes 0, and one above kCapacity becomes kCapacity.
    EquipAttribute attribute = attachment.attribute;
    attribute.extraAttributeCount =
        std::clamp<std::int16_t>(attribute.extraAttributeCount, 0, ExtraAttributeInfo::kCapacity);
    return {.uid = attachment.uid, .typeId = attachment.typeId, .location = PropLocation::Mail, .attribute = attribute};
}

} // namespace

MailboxPane::MailboxPane(Views window, const Ids& ids, const std::vector<MailItem>& mails, std::int64_t warningLife)
    : Views(window), m_ids(ids), m_mails(mails), m_warningLife(warningLife) {
    // These callbacks hold `this`, so the pane has to stay at its address while the window can
    // call them.
    setItems(
        ids.list, kRowLayout, [this] { return std::max(kLeastRows, static_cast<int>(m_mails.size())); },
        [this](Views row, int position) { fillRow(row, mailAt(position)); });
    onItemTap(ids.list, [this](int position) {
        if (mailAt(position)) {
            playCellSound();
            showRow(position);
        }
    });
    onTap(ids.icon, [this] { showTips(); });
}

const MailItem* MailboxPane::mailAt(int position) const {
    // Positions count from the end of the list: with 3 mails, position 0 is index 2, and position
    // 3 gives null.
    return position >= 0 && std::cmp_less(position, m_mails.size()) ? &m_mails.rbegin()[position] : nullptr;
}

const MailItem* MailboxPane::shownMail() const {
    // An id of 0 means that no mail is chosen, so there is nothing to look up.
    return m_shownId != 0 ? MailLogic::getSingleton()->getMail(m_shownId) : nullptr;
}

void MailboxPane::fillRow(Views row, const MailItem* mail) const {
    row.root()->setSelected(mail && mail->mailId == m_shownId);
    for (const int id : {kReadMark, kSender, kDate, kAttachmentMark, kTitle}) {
        // A blank row has its parts hidden here; the texts set further down need a mail and are
        // skipped.
        row.setVisible(id, mail);
    }
    row.setVisible(kTimeLeft, mail && mail->timeLeft <= m_warningLife);
    if (!mail) {
        return;
    }
    row.setSelected(kReadMark, mail->isRead);
    row.setText(kSender, mail->senderName);
    row.setText(kDate, TimeUtil::toServerDateAndTime(mail->sendTime, TimeUtil::kDate));
    row.setSelected(kAttachmentMark, !mail->hasAttachment);
    row.setText(kTitle, mail->title);
    if (auto* timer = row.get<TimerView>(kTimeLeft)) {
        // A mail whose time has run out shows 0, not a negative time.
        timer->setLastTime(static_cast<int>(std::max<std::int64_t>(mail->timeLeft, 0)));
    }
}

void MailboxPane::showRow(int position) {
    const MailItem* mail = mailAt(position);
    // Choosing the mail already shown sends no second request.
    if (!mail || mail->mailId == m_shownId) {
        return;
    }
    m_shownId = mail->mailId;
    if (!mail->detailLoaded) {
        MailLogic::getSingleton()->requestMailRead(m_shownId);
    }
    // Shows at once what is known of the mail. If its details are still to come, the attachment
    // part stays hidden for now.
    refresh();
}

void MailboxPane::showNoMail() {
    m_shownId = 0;
    refresh();
}

void MailboxPane::refresh() const {
    const MailItem* mail = shownMail();
    setVisible(m_ids.detail, mail);
    setVisible(m_ids.placeholder, !mail);
    if (mail) {
        showMail(*mail);
    }
    // The rows are refilled too, because fillRow() marks the selected one by m_shownId.
    refreshList(m_ids.list);
}

void MailboxPane::showMail(const MailItem& mail) const {
    setText(m_ids.content, contentOf(mail));
    setVisible(m_ids.take, mail.hasAttachment);
    if (m_ids.sendBack != 0) {
        setVisible(m_ids.sendBack, mail.hasAttachment);
    }

    // Of the mails that carry money, the pane can show two sorts: kMailGold and kMailSold. For
    // others the attachment part stays hidden, though the take button still follows hasAttachment.
    const bool canBeShown = !mail.carriesMoney() || mail.sysMailId == kMailGold || mail.sysMailId == kMailSold;
    const bool shown = mail.detailLoaded && mail.hasAttachment && canBeShown;
    setVisible(m_ids.attachment, shown);
    if (!shown) {
        return;
    }
    setNumber(m_ids.price, mail.attachment.price);
    // The mail's sysMailId, not the kind of its attachment, decides whether gold, diamonds or a
    // prop is shown.
    if (mail.sysMailId == kMailGold) {
        showMoney(kAttrGold, kGoldText, mail.attachment.gold);
    } else if (mail.sysMailId == kMailSold) {
        showMoney(kAttrDiamonds, kDiamondsText, mail.attachment.diamonds);
    } else {
        showProp(mail.attachment);
    }
}

void MailboxPane::showProp(const MailAttachment& attachment) const {
    const bool isEquip = attachment.kind == kPropsEquip;
    const EquipSaveInfo piece = pieceOf(attachment);
    const E_EQUIP_COLOR color = PropUtil::getPropColor(attachment.kind, attachment.typeId);
    std::string name = PropUtil::getPropName(attachment.kind, attachment.typeId);
    // Equipment at level 3 gets "+3" after its name. Level 0 adds nothing, and an empty name stays
    // empty rather than becoming a bare "+3".
    if (isEquip && !name.empty() && piece.attribute.intensifyLevel() > 0) {
        name += fmt::format("+{}", piece.attribute.intensifyLevel());
    }
    setText(m_ids.name, name);
    setTextColor(m_ids.name, PropUtil::colorToColor3B(color));
    setNumber(m_ids.count, attachment.count);
    setImage(m_ids.icon, PropUtil::getPropIconPath(attachment.kind, attachment.typeId));
    PropUtil::colorToViewBg(get(m_ids.frame), color);
    showGemHoles(*this, m_ids.gemHoles, isEquip ? &piece : nullptr);
}

// Sets the same views as showProp(). A view set by just one of the two would keep the value of the
// mail shown before.
void MailboxPane::showMoney(EDT_ATTRIBUTE money, int nameText, int amount) const {
    setText(m_ids.name, clientText(nameText));
    setTextColor(m_ids.name, PropUtil::colorToColor3B(kGradeWhite));
    setNumber(m_ids.count, amount);
    setImage(m_ids.icon, bigMoneyIcon(money));
    PropUtil::colorToViewBg(get(m_ids.frame), kGradeWhite);
    showGemHoles(*this, m_ids.gemHoles, nullptr);
}

void MailboxPane::showTips() const {
    // Looked up at the moment of the tap, so a mail that has gone since the last refresh brings up
    // no tips.
    const MailItem* mail = shownMail();
    if (!mail || !mail->hasAttachment) {
        return;
    }
    switch (mail->attachment.kind.get()) {
    case kPropsEquip: return PropTips::show(pieceOf(mail->attachment));
    case kPropsItem: return PropTips::show(stackOf<ItemSaveInfo>(mail->attachment));
    case kPropsSundry: return PropTips::show(stackOf<SundriesSaveInfo>(mail->attachment));
    default: return;
    }
}
