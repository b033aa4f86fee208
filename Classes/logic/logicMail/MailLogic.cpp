#include "logic/logicMail/MailLogic.h"

#include "app/Game.h"
#include "data/Tables.h"
#include "data/records/PropRecords.h"
#include "game/common/PriceCheck.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicProp/PropUtil.h"
#include "util/CommonTexts.h"
#include "util/TimeUtil.h"

#include <algorithm>
#include <utility>

namespace {

using Mailbox = MailLogic::Mailbox;

constexpr std::size_t kFullBox = 99;
constexpr std::size_t kMaxTextBytes = 215;
constexpr float kExpirySeconds = 1;
constexpr int kReturnRefusedText = 40046;
enum Tip { kDeleteFailedTip = 1057, kBoxFullTip = 1062, kNewMailTip = 1150 };

auto* findIn(auto& box, std::uint64_t id) {
    const auto found = std::ranges::find(box, id, &MailItem::mailId);
    return found == box.end() ? nullptr : &*found;
}

bool removeFrom(Mailbox& box, std::uint64_t id) {
    return std::erase_if(box, [&](const MailItem& mail) { return mail.mailId == id; }) > 0;
}

int countUnread(const Mailbox& box) {
    return static_cast<int>(std::ranges::count(box, false, &MailItem::isRead));
}

void warnOnceWhenFull(const Mailbox& box, bool& shown) {
    if (box.size() >= kFullBox && !std::exchange(shown, true)) {
        toastTip(kBoxFullTip);
    }
}

void updateTimeLeft(MailItem& mail) {
    // The time is the server's, so it is bounded before it is added to.
    const std::int64_t now = TimeUtil::getServerSeconds();
    const std::int64_t life = mail.isSystemMail() ? MailLogic::kSysWarningLife : MailLogic::kWarningLife;
    mail.timeLeft = std::clamp<std::int64_t>(mail.sendTime, 0, now + life) + life - now;
}

bool expire(Mailbox& box) {
    std::ranges::for_each(box, updateTimeLeft);
    return std::erase_if(box, [](const MailItem& mail) { return !mail.hasAttachment && mail.timeLeft <= 0; }) > 0;
}

template <class Record, class Stack>
bool hasRoomFor(const MailAttachment& attachment, E_PROPS_TYPE kind, const std::vector<Stack>& stacks, int bagSize) {
    if (stacks.empty()) {
        return true;
    }
    const auto* row = findRow<Record>(attachment.typeId);
    if (!row || row->stackSize <= 0) {
        return false;
    }
    std::int64_t total = attachment.count;
    std::int64_t cells = PropUtil::getBagUsedGrids(kind, false);
    for (const Stack& stack : stacks) {
        if (stack.typeId == row->id) {
            total += stack.count;
            --cells;
        }
    }
    return bagSize >= cells + (total + row->stackSize - 1) / row->stackSize;
}

} // namespace

MailLogic::MailLogic() {
    registeFunc(&MailLogic::onMailLoadListBroadcast);
    registeFunc(&MailLogic::onMailReadBroadcast);
    registeFunc(&MailLogic::onMailSendBroadcast);
    registeFunc(&MailLogic::onMailDelBroadcast);
    registeFunc(&MailLogic::onMailReceiveBroadcast);
    registeFunc(&MailLogic::onMailSendBackBroadcast);
    registeFunc(&MailLogic::onMailRetarctBroadcast);
    registeFunc<MSG_SYS_COMPENSATE_NOTIFY>(&MailLogic::onSysCompensateBroadcast);
}

void MailLogic::reset() {
    m_listRequested = false;
    m_inboxFullShown = false;
    m_sysboxFullShown = false;
    compensatePending = false;
    m_personMails.clear();
    m_systemMails.clear();
}

// Queries

const MailItem* MailLogic::getPersonMail(std::uint64_t id) const {
    return findIn(m_personMails, id);
}

const MailItem* MailLogic::getSystemMail(std::uint64_t id) const {
    return findIn(m_systemMails, id);
}

const MailItem* MailLogic::getMail(std::uint64_t id) const {
    const MailItem* mail = getPersonMail(id);
    return mail ? mail : getSystemMail(id);
}

MailItem* MailLogic::findMail(std::uint64_t id) {
    return const_cast<MailItem*>(getMail(id));
}

int MailLogic::getInboxMailCount(bool unread) const {
    return unread ? countUnread(m_personMails) : 0;
}

int MailLogic::getSysInboxMailCount(bool unread) const {
    return unread ? countUnread(m_systemMails) : 0;
}

bool MailLogic::isEquipGridVacant() {
    return PropUtil::getBagUsedGrids(kPropsEquip, false) < LogicHeroData::getSingleton()->equipBagSize;
}

bool MailLogic::isItemGridVacant(const MailAttachment& attachment) {
    return hasRoomFor<CDatasetItemData>(attachment, kPropsItem, LogicProp::getSingleton()->getItems(),
                                        LogicHeroData::getSingleton()->itemBagSize);
}

bool MailLogic::isSundriesVacant(const MailAttachment& attachment) {
    return hasRoomFor<CDatasetSundriesData>(attachment, kPropsSundry, LogicProp::getSingleton()->getSundries(),
                                            LogicHeroData::getSingleton()->sundryBagSize);
}

// Requests

void MailLogic::requestMailLoadList() {
    if (!std::exchange(m_listRequested, true)) {
        sendMsg(MSG_MAIL_LIST{});
    }
}

void MailLogic::requestMailRead(std::uint64_t id) {
    sendMsg(MSG_READ_MAIL{.mailId = id});
}

void MailLogic::requestMailSend(std::uint64_t receiverId, std::string_view title, std::string_view text,
                                std::uint64_t attachmentUid, int price, int count) {
    if (title.size() <= kMaxMailTitleBytes && text.size() <= kMaxTextBytes) {
        sendMsg(MSG_SEND_MAIL{.receiverId = receiverId,
                              .title = title,
                              .content = text,
                              .price = price,
                              .attachmentUid = attachmentUid,
                              .attachmentCount = count});
    }
}

void MailLogic::requestMailDelete(std::uint64_t id) {
    sendMsg(MSG_DELETE_MAIL{.mailId = id});
}

void MailLogic::requestMailExtractAdjunct(std::uint64_t id) {
    sendMsg(MSG_EXTRACT_MAIL_ATTACHMENT{.mailId = id});
}

void MailLogic::requestMailSendBack(std::uint64_t id) {
    sendMsg(MSG_SEND_BACK_MAIL{.mailId = id});
}

void MailLogic::requestCompensate() {
    sendMsg(MSG_SYS_COMPENSATE_NOTIFY_R{});
}

// Arrival and expiry

Mailbox& MailLogic::boxFor(const MailSummary& summary) {
    return summary.templateId == kMailFromPlayer ? m_personMails : m_systemMails;
}

void MailLogic::store(const MailSummary& summary) {
    // A mail that arrived before the list was asked for comes again in the list.
    if (getMail(summary.mailId)) {
        return;
    }
    MailItem& mail = boxFor(summary).emplace_back(summary);
    updateTimeLeft(mail);
    lastWasPersonMail = !mail.isSystemMail();
    if (mail.sysMailId == kMailNoviceGift && mail.hasAttachment && !mail.isRead) {
        fireEvent(kNoviceGiftArrived);
    }
}

void MailLogic::onMailLoadListBroadcast(const MSG_MAIL_LIST_R& page) {
    for (const MailSummary& summary : page.entries()) {
        store(summary);
    }
    warnOnceWhenFull(m_personMails, m_inboxFullShown);
    warnOnceWhenFull(m_systemMails, m_sysboxFullShown);
    std::ranges::stable_sort(m_personMails, {}, &MailItem::sendTime);
    std::ranges::stable_sort(m_systemMails, {}, &MailItem::sendTime);
    announceArrival();
}

void MailLogic::onMailReceiveBroadcast(const MSG_RECEIVE_MAIL& message) {
    if (boxFor(message.summary).size() >= kFullBox) {
        toastTip(kBoxFullTip);
    }
    if (message.summary.templateId == kMailWithToast) {
        toastTip(kNewMailTip);
    }
    store(message.summary);
    announceArrival();
}

void MailLogic::announceArrival() {
    if (!std::exchange(m_expiring, true)) {
        m_mailUpdate = Game::getInstance()->getSchedulerManager().start(kExpirySeconds, kExpirySeconds,
                                                                        [this](float) { doUpdate(); });
    }
    fireEvent(kMailArrived);
}

void MailLogic::doUpdate() {
    const bool personMailWent = expire(m_personMails);
    if (expire(m_systemMails) || personMailWent) {
        fireEvent(kDeleted, MailEventArgs(0));
    }
}

// Replies

void MailLogic::onMailReadBroadcast(const MSG_READ_MAIL_R& reply) {
    if (reply.result != kResultOk) {
        fireEvent(kReadFailed);
    } else if (MailItem* mail = findMail(reply.mailId)) {
        mail->setDetail(reply.detail);
        fireEvent(kRead, MailEventArgs(reply.mailId));
    }
}

void MailLogic::onMailSendBroadcast(const MSG_SEND_MAIL_R& reply) {
    fireEvent(reply.result == kResultOk ? kSent : kSendFailed);
}

void MailLogic::onMailDelBroadcast(const MSG_DELETE_MAIL_R& reply) {
    if (reply.result != kResultOk) {
        openGoldOffer();
        toastTip(kDeleteFailedTip);
        fireEvent(kDeleteFailed);
    } else if (removeFrom(m_personMails, reply.mailId) || removeFrom(m_systemMails, reply.mailId)) {
        fireEvent(kDeleted, MailEventArgs(reply.mailId));
    }
}

void MailLogic::onMailSendBackBroadcast(const MSG_SEND_BACK_MAIL_R& reply) {
    if (reply.result != kResultOk) {
        toastText(kReturnRefusedText);
    } else if (removeFrom(m_personMails, reply.mailId)) {
        fireEvent(kReturned, MailEventArgs(reply.mailId));
    }
}

void MailLogic::onMailRetarctBroadcast(const MSG_EXTRACT_MAIL_ATTACHMENT_R& reply) {
    if (reply.result != kResultOk) {
        fireEvent(kTakeFailed);
        return;
    }
    if (MailItem* mail = findMail(reply.mailId)) {
        mail->hasAttachment = false;
    }
    fireEvent(kAttachmentTaken);
}
