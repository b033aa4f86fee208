// One mailbox in the mail window: its list, the newest on top, and beside it the mail that is being read.
#pragma once

#include "game/common/Views.h"
#include "logic/logicMail/MailItem.h"

#include <cstdint>
#include <vector>

class MailboxPane : private Views {
public:
    struct Ids {
        int list, detail, placeholder, content;
        int attachment, name, count, price, icon, frame, gemHoles;
        int remove, take;
        int sendBack; // 0 for none
    };
    static constexpr Ids kInboxIds{101, 110, 115, 102, 105, 106, 107, 108, 109, 1099, 10999, 111, 112, 113};
    static constexpr Ids kSystemIds{201, 210, 213, 202, 205, 206, 207, 208, 209, 2099, 20999, 211, 212, 0};

    // A row shows its mail's time left once that is down to `warningLife` seconds.
    MailboxPane(Views window, const Ids& ids, const std::vector<MailItem>& mails, std::int64_t warningLife);
    MailboxPane(const MailboxPane&) = delete;
    MailboxPane& operator=(const MailboxPane&) = delete;

    const std::vector<MailItem>& mails() const { return m_mails; }
    std::uint64_t shownId() const { return m_shownId; }
    // Null when none is shown, or it has gone.
    const MailItem* shownMail() const;

    // Reads the mail if need be. Nothing for a blank row.
    void showRow(int position);
    void showNoMail();
    void refresh() const;
    void hideAttachment() const { setVisible(m_ids.attachment, false); }

    int pendingDeletions = 0; // of a delete-all

private:
    const MailItem* mailAt(int position) const;
    void fillRow(Views row, const MailItem* mail) const;
    void showMail(const MailItem& mail) const;
    void showProp(const MailAttachment& attachment) const;
    void showMoney(EDT_ATTRIBUTE money, int nameText, int amount) const;
    void showTips() const;

    Ids m_ids;
    const std::vector<MailItem>& m_mails;
    std::int64_t m_warningLife;
    std::uint64_t m_shownId = 0;
};
