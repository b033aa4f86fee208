// Modules 2 and 37: mail, and the compensation that the system hands out.
#pragma once

#include "net/Codes.h"
#include "net/Message.h"
#include "net/records/MailRecords.h"
#include "net/records/TextRecords.h"

struct MSG_MAIL_LIST : Message<MSG_MAIL_LIST, 2001> {};
static_assert(sizeof(MSG_MAIL_LIST) == 8);

// Each page appends.
struct MSG_MAIL_LIST_R : ListMessage<MSG_MAIL_LIST_R, 2002> {
    I16 count;
    Tail<MailSummary, 10> tail;
};
static_assert(hasLayout<MSG_MAIL_LIST_R>(10, 109, 10));

struct MSG_READ_MAIL : Message<MSG_READ_MAIL, 2005> {
    U64 mailId;
};
static_assert(sizeof(MSG_READ_MAIL) == 16);

struct MSG_READ_MAIL_R : Message<MSG_READ_MAIL_R, 2006> {
    I32 result;
    U64 mailId;
    MailDetail detail;
};
static_assert(sizeof(MSG_READ_MAIL_R) == 313);

struct MSG_SEND_MAIL : Message<MSG_SEND_MAIL, 2007> {
    U64 receiverId;
    MailTitle title;
    MailContent content;
    I32 price;         // the gold that taking the attachment costs
    U64 attachmentUid; // 0 for none
    I32 attachmentCount;
};
static_assert(sizeof(MSG_SEND_MAIL) == 303);

struct MSG_SEND_MAIL_R : Message<MSG_SEND_MAIL_R, 2008> {
    I32 result;
};
static_assert(sizeof(MSG_SEND_MAIL_R) == 12);

struct MSG_DELETE_MAIL : Message<MSG_DELETE_MAIL, 2011> {
    U64 mailId;
};
static_assert(sizeof(MSG_DELETE_MAIL) == 16);

struct MSG_DELETE_MAIL_R : Message<MSG_DELETE_MAIL_R, 2012> {
    I32 result;
    U64 mailId;
};
static_assert(sizeof(MSG_DELETE_MAIL_R) == 20);

// A new mail has arrived.
struct MSG_RECEIVE_MAIL : Message<MSG_RECEIVE_MAIL, 2016> {
    MailSummary summary;
    MailDetail detail; // the client asks for it again when the mail is read
};
static_assert(sizeof(MSG_RECEIVE_MAIL) == 410);

struct MSG_EXTRACT_MAIL_ATTACHMENT : Message<MSG_EXTRACT_MAIL_ATTACHMENT, 2017> {
    U64 mailId;
};
static_assert(sizeof(MSG_EXTRACT_MAIL_ATTACHMENT) == 16);

struct MSG_EXTRACT_MAIL_ATTACHMENT_R : Message<MSG_EXTRACT_MAIL_ATTACHMENT_R, 2018> {
    I32 result;
    U64 mailId;
};
static_assert(sizeof(MSG_EXTRACT_MAIL_ATTACHMENT_R) == 20);

struct MSG_SEND_BACK_MAIL : Message<MSG_SEND_BACK_MAIL, 2021> {
    U64 mailId;
};
static_assert(sizeof(MSG_SEND_BACK_MAIL) == 16);

struct MSG_SEND_BACK_MAIL_R : Message<MSG_SEND_BACK_MAIL_R, 2022> {
    I32 result;
    U64 mailId;
};
static_assert(sizeof(MSG_SEND_BACK_MAIL_R) == 20);

struct MSG_SYS_COMPENSATE_NOTIFY : Message<MSG_SYS_COMPENSATE_NOTIFY, 37006> {};
static_assert(sizeof(MSG_SYS_COMPENSATE_NOTIFY) == 8);

// From the client, despite its name: claims the compensation.
struct MSG_SYS_COMPENSATE_NOTIFY_R : Message<MSG_SYS_COMPENSATE_NOTIFY_R, 37007> {};
static_assert(sizeof(MSG_SYS_COMPENSATE_NOTIFY_R) == 8);
