// The limits of a team and the refusals of its requests, as client and server share them.
#pragma once

#include <cstddef>

inline constexpr std::size_t kMaxTeamSize = 3;
inline constexpr std::size_t kMaxTeamNameBytes = 21;

enum TeamResult {
    kTeamNotFound = 5001,
    kTeamFull = 5002,
    kTeamAlreadyJoined = 5003,
    kTeamInviteeTaken = 5004,
    kTeamInviteeAway = 5005,
    kTeamNotCaptain = 12007,
};
