// A mail's header, and the text and attachment that arrive when it is read.
#pragma once

#include "net/Codes.h"
#include "net/Wire.h"
#include "net/records/ItemRecords.h"
#include "net/records/TextRecords.h"

struct MailAttachment {
    Wire<E_PROPS_TYPE> kind;
    U64 uid;
    I32 typeId;
    I32 count;
    EquipAttribute attribute;
    I32 gold;
    I32 diamonds;
    I32 price; // the gold that taking the attachment costs
};
static_assert(sizeof(MailAttachment) == 76);

struct MailSummary {
    U64 mailId;
    I32 templateId; // the system-mail row, or 0 for a player's mail
    U64 senderId;
    RoleName senderName;
    I64 sendTime; // server seconds
    U8 read;
    MailTitle title;
    U8 hasAttachment;
};
static_assert(sizeof(MailSummary) == 109);

struct MailDetail {
    MailContent content;
    MailAttachment attachment;
};
static_assert(sizeof(MailDetail) == 293);
