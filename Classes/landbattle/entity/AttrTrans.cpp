#include "landbattle/entity/AttrTrans.h"

#include "net/Codes.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Monsters and dummies number their combat values as the fighter's record does, with a gap after each.
constexpr auto kOpponentSlots = std::to_array<std::pair<int, AttrSlot>>({{kOpponentAttack, kSlotAttack},
                                                                         {kOpponentDefence, kSlotDefence},
                                                                         {kOpponentHit, kSlotHit},
                                                                         {kOpponentDodge, kSlotDodge},
                                                                         {kOpponentMpRecovery, kSlotMpRecovery}});

// By ATTRTRANS_TYPE.
constexpr std::array<int, 3> kLevelIds{kAttrLevel, kMonsterLevel, kDummyLevel};

} // namespace

std::optional<AttrSlot> AttrTrans::slotOf(int serverId) const {
    if (serverId == kLevelIds[m_type])
        return kSlotLevel;
    if (serverId >= kAttrHp && serverId <= (m_type == kPlayer ? kAttrMpRecovery : kAttrCritical))
        return static_cast<AttrSlot>(serverId);
    const auto found = std::ranges::find(kOpponentSlots, serverId, &std::pair<int, AttrSlot>::first);
    return m_type != kPlayer && found != kOpponentSlots.end() ? std::optional(found->second) : std::nullopt;
}
