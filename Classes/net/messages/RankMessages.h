// Module 21: rankings.
#pragma once

#include "net/Message.h"
#include "net/records/RankRecords.h"

// Kinds 1 to 4 are the tabs of the rankings window.
inline constexpr int kRankKindTower = 5;

struct MSG_RANK_INFO : Message<MSG_RANK_INFO, 21001> {
    U64 heroId;
    U8 kind;
};
static_assert(sizeof(MSG_RANK_INFO) == 17);

// Answers for the kind last asked.
struct MSG_RANK_INFO_R : ListMessage<MSG_RANK_INFO_R, 21002> {
    U64 heroId;
    I16 heroPlace;
    I16 count;
    Tail<RankInfo, 20> tail;
};
static_assert(hasLayout<MSG_RANK_INFO_R>(20, 48, 20));
