/*
 * Runs the mail window with its inbox, system box and writing tab. Taps act on the mail shown in a
 * box and send requests to MailLogic, whose events come back to refreshBox or onDeleted and update
 * the box in view. deleteAll and the deletion handlers share each box's pendingDeletions, the
 * number of answers still awaited. Tabs change through updateView, and the m_view it sets decides
 * which box currentBox returns.
 */
#include "game/mail/GameMail.h"

#include "game/common/Hints.h"
#include "logic/logicGuide/LogicBeginner.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMail/MailLogic.h"
#include "util/CommonTexts.h"

namespace {

constexpr int kLayout = 10000132;
enum Tip { kDeletedTip = 1056, kAllDeletedTip = 1060 };
enum ClientText { kDeleteAllText = 40150, kHasAttachmentText = 40151 };

MailLogic& logic() {
    return *MailLogic::getSingleton();
}

const ModuleRegistration<GameMail> registration(MODULE_MAIL);

} // namespace

GameMail::GameMail()
    : GameWindow(kLayout),
      m_inbox(Views(root()), MailboxPane::kInboxIds, logic().getPersonMails(), MailLogic::kWarningLife),
      m_systemBox(Views(root()), MailboxPane::kSystemIds, logic().getSystemMails(), MailLogic::kSysWarningLife),
      m_composer(Views(root())) {
    bindButtons();
    // Subscribing comes before the list request, so that its answer finds a handler.
    subscribeToMail();
    logic().requestMailLoadList();
    updateView(logic().lastWasPersonMail ? kInbox : kSystemBox);
}

void GameMail::bindButtons() {
    closeOnTap(kClose);
    onTap(kInbox, [this] { updateView(kInbox); });
    onTap(kSystemBox, [this] { updateView(kSystemBox); });
    onTap(kWrite, [this] { onWriteTab(); });

    onTap(MailboxPane::kInboxIds.remove, [this] { deleteShown(m_inbox); });
    onTap(MailboxPane::kInboxIds.take, [this] { takeShown(m_inbox); });
    onTap(kReturn, [this] { sendBack(); });
    onTap(kReply, [this] { reply(); });
    onTap(kDeleteAllInbox, [this] { confirm(clientText(kDeleteAllText), [this] { deleteAll(m_inbox); }); });

    onTap(MailboxPane::kSystemIds.remove, [this] { deleteShown(m_systemBox); });
    onTap(MailboxPane::kSystemIds.take, [this] {
        endGiftHint();
        takeShown(m_systemBox);
    });
    onTap(kDeleteAllSystem, [this] { deleteAll(m_systemBox); });
    onTap(kTakeAll, [this] {
        endGiftHint();
        m_taker.takeAll();
    });
}

void GameMail::subscribeToMail() {
    for (const int event : {MailLogic::kMailArrived, MailLogic::kRead, MailLogic::kReturned,
                            MailLogic::kAttachmentTaken, MailLogic::kTakeFailed}) {
        subscribe(&logic(), event, {&GameMail::refreshBox, this});
    }
    subscribe(&logic(), MailLogic::kDeleted, {&GameMail::onDeleted, this});
    // A failed deletion counts as an answer too, or the count would never reach 0 and deleteAll
    // would refuse to run again.
    subscribe(&logic(), MailLogic::kDeleteFailed, [this] {
        if (MailboxPane* box = boxBeingEmptied()) {
            --box->pendingDeletions;
        }
    });
}

void GameMail::onOpen() {
    GameWindow::onOpen();
    m_composer.stopWaiting();
}

// Tabs

void GameMail::updateView(MailViewType type) {
    // The writing tab goes through even when it is already open, since the recipient may have
    // changed and must be shown.
    if (type == m_view && type != kWrite) {
        return;
    }
    m_view = type;
    showTab({{kInbox, kInboxPanel}, {kSystemBox, kSystemPanel}, {kWrite, kWritePanel}}, type);
    m_inbox.showNoMail();
    m_systemBox.showNoMail();
    if (type == kWrite) {
        m_composer.showRecipient();
    }
    if (type == kSystemBox && LogicBeginner::getSingleton()->giftMailHint) {
        setTwinkling(get<BlinkBox>(kGiftHint), true);
    }
}

void GameMail::writeTo(std::string_view name, std::uint64_t roleId) {
    // The recipient has to be set first, as updateView shows it.
    m_composer.setRecipient(name, roleId);
    updateView(kWrite);
}

void GameMail::onWriteTab() {
    // The flag is cleared at the first prompt, so a guest's next tap goes straight to the tab. The
    // tab opens in either case.
    if (m_promptsGuest && LogicHeroData::getSingleton()->isGuestUser()) {
        m_promptsGuest = false;
        open(MODULE_CHANGE_ROLE_NAME);
    }
    updateView(kWrite);
}

MailboxPane* GameMail::currentBox() {
    if (m_view == kWrite) {
        return nullptr;
    }
    return m_view == kInbox ? &m_inbox : &m_systemBox;
}

void GameMail::refreshBox() {
    if (MailboxPane* box = currentBox()) {
        box->refresh();
    }
}

// The shown mail

void GameMail::reply() {
    if (const MailItem* mail = m_inbox.shownMail()) {
        m_composer.replyTo(*mail);
        updateView(kWrite);
    }
}

void GameMail::sendBack() const {
    if (const MailItem* mail = m_inbox.shownMail(); mail && mail->hasAttachment) {
        logic().requestMailSendBack(mail->mailId);
    }
}

void GameMail::takeShown(MailboxPane& box) {
    // The tests run left to right: take is called only for a mail with an attachment, and the
    // attachment is hidden only when take returns true.
    if (const MailItem* mail = box.shownMail(); mail && mail->hasAttachment && m_taker.take(*mail)) {
        box.hideAttachment();
    }
}

void GameMail::endGiftHint() {
    LogicBeginner::getSingleton()->endGiftMailHint();
    setTwinkling(get<BlinkBox>(kGiftHint), false);
}

// Deleting

void GameMail::deleteShown(const MailboxPane& box) const {
    const MailItem* mail = box.shownMail();
    if (mail && mail->hasAttachment) {
        toastText(kHasAttachmentText);
    } else if (mail) {
        logic().requestMailDelete(mail->mailId);
    }
}

// Of five mails, two of them with attachments, three are requested and the count becomes 3, so the
// third successful answer brings the tip. While answers are awaited another call does nothing,
// which keeps two runs from mixing.
void GameMail::deleteAll(MailboxPane& box) {
    if (box.pendingDeletions > 0) {
        return;
    }
    for (const MailItem& mail : box.mails()) {
        if (!mail.hasAttachment) {
            logic().requestMailDelete(mail.mailId);
            ++box.pendingDeletions;
        }
    }
    // With nothing requested, no answer will come to bring the tip, so the system box shows it
    // here. The inbox shows none.
    if (box.pendingDeletions == 0 && &box == &m_systemBox) {
        toastTip(kAllDeletedTip);
    }
}

// Null means that no deleteAll is waiting for answers, so onDeleted takes the event for a single
// deletion.
MailboxPane* GameMail::boxBeingEmptied() {
    if (m_systemBox.pendingDeletions > 0) {
        return &m_systemBox;
    }
    return m_inbox.pendingDeletions > 0 ? &m_inbox : nullptr;
}

void GameMail::onDeleted(const MailEventArgs& event) {
    if (MailboxPane* emptied = boxBeingEmptied()) {
        if (--emptied->pendingDeletions == 0) {
            toastTip(kAllDeletedTip);
        }
    } else if (!m_taker.isTakingAll()) {
        toastTip(kDeletedTip);
    }
    // Fetched after the countdown, so the last answer of a deleteAll no longer finds a box being
    // emptied and may show the first row. On the writing tab there is no box.
    MailboxPane* box = currentBox();
    // Showing a mail reads it, which must not befall one that is about to go.
    if (box && box->shownId() != event.mailId && !box->shownMail() && !boxBeingEmptied()) {
        box->showRow(0);
    }
    refreshBox();
}
