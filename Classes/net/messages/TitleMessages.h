// Module 26: the hero's titles.
#pragma once

#include "net/Message.h"
#include "net/records/TitleRecords.h"

// Lists the hero's titles in pages of up to 30, then adds, removes or selects a single one.
struct MSG_TITLE_INFO : ListMessage<MSG_TITLE_INFO, 26002> {
    Unused<8> unused;
    I16 count;
    Tail<TitleInfo, 30> tail;
};
static_assert(hasLayout<MSG_TITLE_INFO>(18, 11, 30));

struct MSG_SET_TITLE : Message<MSG_SET_TITLE, 26003> {
    U64 heroId;
    I32 titleId; // 0 shows none
};
static_assert(sizeof(MSG_SET_TITLE) == 20);

struct MSG_GAIN_TITLE : Message<MSG_GAIN_TITLE, 26004> {
    Unused<8> unused;
    TitleInfo title;
};
static_assert(sizeof(MSG_GAIN_TITLE) == 27);

struct MSG_DELETE_TITLE : Message<MSG_DELETE_TITLE, 26006> {
    Unused<8> unused1;
    // Two bytes wide here, but four in MSG_SET_TITLE, so an id must fit 16 bits to be deleted by
    // this message.
    U16 titleId;
    Unused<1> unused2;
};
static_assert(sizeof(MSG_DELETE_TITLE) == 19);
