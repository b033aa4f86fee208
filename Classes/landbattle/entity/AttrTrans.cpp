/*
 * Maps a server's attribute id to a fighter's slot: the level id first, then the ids that equal
 * their slot numbers, then the opponents' table, with an empty result when none fits.
 */
#include "landbattle/entity/AttrTrans.h"

#include "net/records/AttributeRecords.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// By ATTRTRANS_TYPE.
constexpr std::array<int, 3> kLevelIds{kAttrLevel, kMonsterLevel, kDummyLevel};

} // namespace

std::optional<AttrSlot> AttrTrans::slotOf(int serverId) const {
    // The type is the index, so kLevelIds must keep the enum's order.
    if (serverId == kLevelIds[m_type])
        return kSlotLevel;
    if (serverId >= kAttrHp && serverId <= (m_type == kPlayer ? kAttrMpRecovery : kAttrCritical))
        return static_cast<AttrSlot>(serverId);
    // A player's slots are numbered as its attributes are.
    const auto found =
        std::ranges::find(kOpponentAttributeIds, serverId, [](const auto& ids) { return int{ids.second}; });
    return m_type != kPlayer && found != kOpponentAttributeIds.end()
               ? std::optional(static_cast<AttrSlot>(found->first))
               : std::nullopt;
}
