/*
 * Checks price and bag room for a mail's attachment and then asks MailLogic for it, for one mail
 * or in a run over the system box. takeAll() queues the mails and requests missing details; after
 * that the replies drive takeNext(), a read making a mail ready and a finished take making way for
 * the next. A refused check or a failed request ends the whole run.
 */
#include "game/mail/MailTaker.h"

#include "game/common/PriceCheck.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMail/MailLogic.h"
#include "util/CommonTexts.h"

#include <algorithm>
#include <utility>

namespace {

enum Tip { kNoGoldTip = 1059, kBagFullTip = 1061 };

MailLogic& logic() {
    return *MailLogic::getSingleton();
}

bool fitsInBag(const MailAttachment& attachment) {
    switch (attachment.kind.get()) {
    case kPropsEquip: return MailLogic::isEquipGridVacant();
    case kPropsItem: return MailLogic::isItemGridVacant(attachment);
    case kPropsSundry: return MailLogic::isSundriesVacant(attachment);
    default: return true;
    }
}

// A mail that has gone counts as ready, so that takeNext() drops its id instead of waiting for it
// without end.
bool isReady(std::uint64_t mailId) {
    const MailItem* mail = logic().getSystemMail(mailId);
    return !mail || mail->detailLoaded;
}

} // namespace

bool checkMailPrice(int price) {
    if (std::cmp_less(LogicHeroData::getSingleton()->gold, price)) {
        openGoldOffer();
        toastTip(kNoGoldTip);
        return false;
    }
    return true;
}

MailTaker::MailTaker() {
    subscribe(&logic(), MailLogic::kRead, {&MailTaker::takeNext, this});
    subscribe(&logic(), MailLogic::kAttachmentTaken, [this] {
        // This must come before takeNext(), whose loop does not start while the flag is set.
        m_underWay = false;
        takeNext();
    });
    subscribe(&logic(), MailLogic::kReadFailed, {&MailTaker::endRun, this});
    subscribe(&logic(), MailLogic::kTakeFailed, {&MailTaker::endRun, this});
}

bool MailTaker::take(const MailItem& mail) {
    // Each failure is told once; the player may then take the rest again.
    if (!checkMailPrice(mail.attachment.price)) {
        endRun();
        return false;
    }
    if (!fitsInBag(mail.attachment)) {
        toastTip(kBagFullTip);
        endRun();
        return false;
    }
    // There is nothing to request, and no reason to end a run, which goes on with its next mail.
    if (mail.attachment.kind == kPropsNone && !mail.carriesMoney()) {
        return false;
    }
    logic().requestMailExtractAdjunct(mail.mailId);
    return true;
}

void MailTaker::takeAll() {
    // A second call during a run would queue the same mails twice.
    if (isTakingAll()) {
        return;
    }
    for (const MailItem& mail : logic().getSystemMails()) {
        if (!mail.hasAttachment) {
            continue;
        }
        m_waiting.push_back(mail.mailId);
        if (!mail.detailLoaded) {
            logic().requestMailRead(mail.mailId);
        }
    }
    takeNext();
}

// One at a time, since each take changes the gold and the room that the next is checked against.
void MailTaker::takeNext() {
    while (!m_underWay) {
        const auto next = std::ranges::find_if(m_waiting, isReady);
        if (next == m_waiting.end()) {
            return;
        }
        const MailItem* mail = logic().getSystemMail(*next);
        // The id leaves the queue before take(), because a refusal there clears m_waiting and
        // would invalidate `next`.
        m_waiting.erase(next);
        // False for a mail that is gone or empty, and the loop tries the next id. After a refusal
        // the queue is empty, so the loop ends.
        m_underWay = mail && mail->hasAttachment && take(*mail);
    }
}

void MailTaker::endRun() {
    m_waiting.clear();
    m_underWay = false;
}
