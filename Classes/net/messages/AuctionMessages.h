// Module 22: the auction house. A listing yields lot ids, whose details are then asked for a page at a time.
#pragma once

#include "net/Codes.h"
#include "net/Message.h"
#include "net/records/AuctionRecords.h"

// Lays out the auction traffic for browsing, selling, cancelling and buying. Browsing takes two
// rounds: 22001 asks for a listing and 22002 returns bare ids, then 22003 sends ids back and 22004
// returns the full lots. Id page and detail request both hold 20 entries, so one page fits into
// one request. Selling, cancelling and buying each answer with a result code.
struct MSG_AUCTION_INFO_LIST : Message<MSG_AUCTION_INFO_LIST, 22001> {
    Unused<8> unused;
    Wire<E_AUCTION_OBJECT> category;
    Wire<E_AUCTION_SORT> sort;
    AuctionSearchInfo search; // all zero for a plain listing
};
static_assert(sizeof(MSG_AUCTION_INFO_LIST) == 152);

// An empty page ends the list.
struct MSG_AUCTION_INFO_LIST_R : ListMessage<MSG_AUCTION_INFO_LIST_R, 22002> {
    Unused<8> unused;
    I16 count;
    Tail<U64, 20> tail; // auction ids
};
static_assert(hasLayout<MSG_AUCTION_INFO_LIST_R>(18, 8, 20));

struct MSG_GET_AUCTION_INFO : ListMessage<MSG_GET_AUCTION_INFO, 22003> {
    Unused<8> unused;
    Wire<E_AUCTION_OBJECT> category;
    I16 count;
    Tail<U64, 20> tail; // auction ids
};
// The one-byte category makes this tail start at 8 + 8 + 1 + 2 = 19, one byte later than in the
// replies.
static_assert(hasLayout<MSG_GET_AUCTION_INFO>(19, 8, 20));

struct MSG_GET_AUCTION_INFO_R : ListMessage<MSG_GET_AUCTION_INFO_R, 22004> {
    Unused<8> unused;
    I16 count;
    Tail<AuctionInfo, 20> tail;
};
// A lot takes 88 bytes against 8 for an id, so a full page ends at 18 + 20 * 88 = 1778.
static_assert(hasLayout<MSG_GET_AUCTION_INFO_R>(18, 88, 20));

// Puts a prop up for sale.
struct MSG_AUCTION : Message<MSG_AUCTION, 22005> {
    Unused<8> unused;
    Wire<E_AUCTION_OBJECT> category;
    I32 count;
    I32 price;         // diamonds
    // The whole 59-byte record travels although one field of it is filled: 8 + 8 + 1 + 4 + 4 + 59
    // = 84.
    AuctionProps prop; // the client fills in only the uid
};
static_assert(sizeof(MSG_AUCTION) == 84);

struct MSG_AUCTION_R : Message<MSG_AUCTION_R, 22006> {
    Unused<8> unused1;
    I32 result;
    Unused<8> unused2;
};
static_assert(sizeof(MSG_AUCTION_R) == 28);

struct MSG_CANCEL_AUCTION : Message<MSG_CANCEL_AUCTION, 22007> {
    Unused<8> unused;
    Wire<E_AUCTION_OBJECT> category;
    U64 auctionId;
};
static_assert(sizeof(MSG_CANCEL_AUCTION) == 25);

struct MSG_CANCEL_AUCTION_R : Message<MSG_CANCEL_AUCTION_R, 22008> {
    Unused<8> unused1;
    I32 result;
    // Keeps the message at its full 29 bytes: 8 + 8 + 4 + 9.
    Unused<9> unused2;
};
static_assert(sizeof(MSG_CANCEL_AUCTION_R) == 29);

struct MSG_OPEN_AUCTION_GRID : Message<MSG_OPEN_AUCTION_GRID, 22009> {
    Unused<8> unused;
};
static_assert(sizeof(MSG_OPEN_AUCTION_GRID) == 16);

struct MSG_OPEN_AUCTION_GRID_R : Message<MSG_OPEN_AUCTION_GRID_R, 22010> {
    Unused<8> unused;
    I32 result;
};
static_assert(sizeof(MSG_OPEN_AUCTION_GRID_R) == 20);

struct MSG_AUCTION_REFERENCE_PRICE : Message<MSG_AUCTION_REFERENCE_PRICE, 22011> {
    Unused<8> unused;
    Wire<E_AUCTION_OBJECT> category;
    I32 typeId;
};
static_assert(sizeof(MSG_AUCTION_REFERENCE_PRICE) == 21);

struct MSG_AUCTION_REFERENCE_PRICE_R : Message<MSG_AUCTION_REFERENCE_PRICE_R, 22012> {
    Unused<8> unused;
    Wire<E_AUCTION_OBJECT> category;
    // Category and type come back with the price, so an answer can be matched to the prop it was
    // asked for.
    I32 typeId;
    I32 price;
};
static_assert(sizeof(MSG_AUCTION_REFERENCE_PRICE_R) == 25);

// Asks for the hero's own lots.
struct MSG_ROLE_AUCTION_INFO : Message<MSG_ROLE_AUCTION_INFO, 22013> {
    Unused<8> unused;
};
static_assert(sizeof(MSG_ROLE_AUCTION_INFO) == 16);

struct MSG_ROLE_AUCTION_INFO_R : ListMessage<MSG_ROLE_AUCTION_INFO_R, 22014> {
    Unused<8> unused;
    I16 count;
    // The same 88-byte record as in MSG_GET_AUCTION_INFO_R, but with room for 10 lots instead of
    // 20.
    Tail<AuctionInfo, 10> tail;
};
static_assert(hasLayout<MSG_ROLE_AUCTION_INFO_R>(18, 88, 10));

struct MSG_BUY_AUCTION : Message<MSG_BUY_AUCTION, 22015> {
    Unused<8> unused;
    Wire<E_AUCTION_OBJECT> category;
    U64 auctionId;
};
static_assert(sizeof(MSG_BUY_AUCTION) == 25);

struct MSG_BUY_AUCTION_R : Message<MSG_BUY_AUCTION_R, 22016> {
    Unused<8> unused1;
    I32 result;
    // One byte that keeps the auction id at offset 21. Dropping it would shift the id to 20.
    Unused<1> unused2;
    U64 auctionId;
};
static_assert(sizeof(MSG_BUY_AUCTION_R) == 29);

struct MSG_AUCTION_SOLD : Message<MSG_AUCTION_SOLD, 22022> {
    U64 sellerId;
    U64 auctionId;
};
static_assert(sizeof(MSG_AUCTION_SOLD) == 24);
