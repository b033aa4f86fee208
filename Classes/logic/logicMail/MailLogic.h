// The hero's two mailboxes, one for mail from players and one for mail from the game, and every request on them.
#pragma once

#include "app/SchedulerManager.h"
#include "logic/Logic.h"
#include "logic/logicMail/MailItem.h"
#include "net/messages/MailMessages.h"

#include <cstdint>
#include <string_view>
#include <vector>

struct MailEventArgs : EventArgs {
    explicit MailEventArgs(std::uint64_t mailId) : mailId(mailId) {}

    std::uint64_t mailId;
};

class MailLogic : public LogicNet<MailLogic> {
public:
    enum Event {
        kMailArrived = 0, // a new one, or a page of the list
        kSent = 1,
        kSendFailed = 2,
        kRead = 3, // MailEventArgs
        kReadFailed = 4,
        kDeleted = 5, // MailEventArgs, with 0 when mails have expired
        kDeleteFailed = 6,
        kReturned = 7, // MailEventArgs
        kNoviceGiftArrived = 8,
        kAttachmentTaken = 9,
        kTakeFailed = 10,
    };

    using Mailbox = std::vector<MailItem>;

    // The seconds that a player's mail and a system mail last without an attachment.
    static constexpr std::int64_t kWarningLife = 259200;
    static constexpr std::int64_t kSysWarningLife = 86400;

    MailLogic();

    void reset() override;

    // The oldest first. Mails move and expire: keep ids, not pointers.
    const Mailbox& getPersonMails() const { return m_personMails; }
    const Mailbox& getSystemMails() const { return m_systemMails; }
    const MailItem* getPersonMail(std::uint64_t id) const;
    const MailItem* getSystemMail(std::uint64_t id) const;
    const MailItem* getMail(std::uint64_t id) const;
    // The unread mails; 0 without `unread`.
    int getInboxMailCount(bool unread) const;
    int getSysInboxMailCount(bool unread) const;

    // Whether the bag has room for the attachment.
    static bool isEquipGridVacant();
    static bool isItemGridVacant(const MailAttachment& attachment);
    static bool isSundriesVacant(const MailAttachment& attachment);

    // Once for each role.
    void requestMailLoadList();
    void requestMailRead(std::uint64_t id);
    // Nothing when a text is too long. The receiver pays the price, in gold, to take the attachment.
    void requestMailSend(std::uint64_t receiverId, std::string_view title, std::string_view text,
                         std::uint64_t attachmentUid, int price, int count);
    void requestMailDelete(std::uint64_t id);
    void requestMailExtractAdjunct(std::uint64_t id);
    void requestMailSendBack(std::uint64_t id);
    void requestCompensate();

    bool compensatePending = false;
    bool lastWasPersonMail = true;

private:
    void onMailLoadListBroadcast(const MSG_MAIL_LIST_R& page);
    void onMailReceiveBroadcast(const MSG_RECEIVE_MAIL& message);
    void onMailReadBroadcast(const MSG_READ_MAIL_R& reply);
    void onMailSendBroadcast(const MSG_SEND_MAIL_R& reply);
    void onMailDelBroadcast(const MSG_DELETE_MAIL_R& reply);
    void onMailSendBackBroadcast(const MSG_SEND_BACK_MAIL_R& reply);
    void onMailRetarctBroadcast(const MSG_EXTRACT_MAIL_ATTACHMENT_R& reply);
    void onSysCompensateBroadcast() { compensatePending = true; }

    MailItem* findMail(std::uint64_t id);
    Mailbox& boxFor(const MailSummary& summary);
    void store(const MailSummary& summary);
    void announceArrival();
    void doUpdate();

    Mailbox m_personMails;
    Mailbox m_systemMails;
    bool m_listRequested = false;
    bool m_inboxFullShown = false;
    bool m_sysboxFullShown = false;
    bool m_expiring = false;
    Timer m_mailUpdate;
};
