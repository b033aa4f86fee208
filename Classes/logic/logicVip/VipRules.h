// What the client and the server agree on about VIP levels and the month card.
#pragma once

namespace vip {

inline constexpr int kTopLevel = 20;

// The item that is the gift pack of a level.
constexpr int packItemOf(int level) {
    return 50 + level;
}

// RechargeInfo::kind
enum RecordKind { kBoughtDiamonds = 0, kBoughtCard = 1, kEarnedDiamonds = 2 };

// The row of parameter.csv that holds the card's daily diamonds.
inline constexpr int kMonthCardParameter = 4;
inline constexpr int kSecondsPerDay = 24 * 60 * 60;
// The card's day turns at 03:00.
inline constexpr int kDayTurnSeconds = 3 * 60 * 60;

} // namespace vip
