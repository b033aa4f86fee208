// Module 27: the card-turning reward for time spent online.
#pragma once

#include "net/Message.h"
#include "net/records/RewardRecords.h"

// The server describes the state of the reward, the client turns a card and learns its value, and
// a reward is then claimed by its index.
struct MSG_REWARD_INFO : Message<MSG_REWARD_INFO, 27002> {
    Unused<8> unused;
    RewardInfo info;
};
static_assert(sizeof(MSG_REWARD_INFO) == 30);

// Names no card; the value comes only with the reply.
struct MSG_TURN_CARDS : Message<MSG_TURN_CARDS, 27003> {
    Unused<8> unused;
};
static_assert(sizeof(MSG_TURN_CARDS) == 16);

struct MSG_TURN_CARDS_R : Message<MSG_TURN_CARDS_R, 27004> {
    I32 cardValue;
};
static_assert(sizeof(MSG_TURN_CARDS_R) == 12);

struct MSG_RECEIVE_REWARD : Message<MSG_RECEIVE_REWARD, 27005> {
    Unused<8> unused;
    I16 index;
};
static_assert(sizeof(MSG_RECEIVE_REWARD) == 18);
