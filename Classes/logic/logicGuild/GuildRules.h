// Who may do what in a guild. The client asks before it sends, and the server before it acts.
#pragma once

#include "net/records/GuildRecords.h"

#include <cstdint>

namespace guild {

inline constexpr int kTopLevel = 10; // of the guild and of each facility
inline constexpr int kFoundingGold = 300'000;
inline constexpr int kGoldDonation = 5000;
inline constexpr int kDiamondDonation = 50;
inline constexpr int kDonationsPerDay = 10; // of each kind
inline constexpr std::int64_t kProbationSeconds = 86'400;

// The three posts between vice-leader and member have no say over one another.
constexpr bool arePeers(E_GUILD_POST a, E_GUILD_POST b) {
    const auto isOfficer = [](E_GUILD_POST post) { return post >= kPostThird && post <= kPostFifth; };
    return isOfficer(a) && isOfficer(b);
}

constexpr bool mayExpel(E_GUILD_POST own, E_GUILD_POST target) {
    return own < target && !arePeers(own, target);
}

enum class Appointment { Allowed, LeaderInvolved, RankTooLow };

constexpr Appointment judgeAppointment(E_GUILD_POST own, E_GUILD_POST target, E_GUILD_POST newPost) {
    if (arePeers(own, newPost)) {
        return Appointment::RankTooLow;
    }
    if (newPost == kPostLeader || target == kPostLeader) {
        return Appointment::LeaderInvolved;
    }
    return own < newPost && own < target ? Appointment::Allowed : Appointment::RankTooLow;
}

// `holder` is the post of whoever has the title now, or kPostNone.
constexpr bool mayGrantTitle(E_GUILD_POST own, E_GUILD_POST target, E_GUILD_POST holder, bool holderIsSelf) {
    if (arePeers(own, holder) && !holderIsSelf) {
        return false;
    }
    return (own == kPostLeader || own < target) && (holder == kPostNone || holder >= own);
}

// The first facility caps the others, and rises only when they have all caught up with it.
template <class LevelOf>
constexpr bool mayRise(int kind, LevelOf levelOf) {
    const int cap = levelOf(kFacilityFirst);
    for (int other = kFacilityFirst + 1; kind == kFacilityFirst && other <= kFacilityLast; ++other) {
        if (levelOf(other) < cap) {
            return false;
        }
    }
    return kind == kFacilityFirst || levelOf(kind) < cap;
}

// A diamond for each minute of the wait that has not passed whole.
constexpr int priceToEndWait(int waitSeconds, std::int64_t elapsedSeconds) {
    const std::int64_t minutes = (waitSeconds < 60 ? 1 : waitSeconds / 60) - elapsedSeconds / 60;
    return minutes < 0 ? 0 : static_cast<int>(minutes);
}

} // namespace guild
