// One mail as the client keeps it. A system mail's title and text come from its template in system_mail.csv.
#pragma once

#include "net/MailCodes.h"
#include "net/records/MailRecords.h"

#include <cstdint>
#include <string>

struct MailItem {
    explicit MailItem(const MailSummary& summary);

    bool isSystemMail() const { return sysMailId != kMailFromPlayer; }
    // Its attachment is money, which needs no room in the bag.
    bool carriesMoney() const;
    // Takes what a read has brought.
    void setDetail(const MailDetail& detail);

    std::uint64_t mailId;
    int sysMailId; // a MailTemplate, or any other row
    std::uint64_t senderId;
    std::string senderName;
    std::int64_t sendTime;     // server seconds
    std::int64_t timeLeft = 0; // seconds
    bool isRead;
    std::string title;
    bool hasAttachment;
    bool detailLoaded = false; // the two below are empty until then
    std::string content;
    MailAttachment attachment{};
};
