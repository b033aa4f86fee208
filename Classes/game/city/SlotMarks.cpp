/*
 * Assigns features to slot view ids and compares two such assignments to find what appeared, moved
 * or left. Neither function keeps state, so the caller has to hold on to the earlier marks.
 */
#include "game/city/SlotMarks.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace NS_Toggle {

std::vector<stSlotMark> placeModules(std::span<const stModule> modules) {
    constexpr int kPositionsPerGroup = 100;
    std::array<int, std::size(kSlotGroups)> taken{};
    std::vector<stSlotMark> marks;
    for (const stModule& entry : modules) {
        // Only the hundreds matter here: 203 gives group 1 and so slot 3201 if it comes first,
        // while 99 gives -1 and 400 gives 3, which are skipped.
        const int group = entry.slot / kPositionsPerGroup - 1;
        if (group < 0 || group >= std::ssize(kSlotGroups)) {
            continue;
        }
        const int slot = kSlotGroups[group].first + taken[group]++;
        if (slot <= kSlotGroups[group].last) {
            marks.push_back({slot, entry.module});
        }
    }
    return marks;
}

std::vector<stSlotChange> calcSlotChange(std::span<const stSlotMark> previous, std::span<const stSlotMark> current) {
    std::vector<stSlotChange> changes;
    if (current.size() < previous.size()) {
        return changes;
    }
    // Each old mark starts as a departure; the next loop fills in the new slot of those still
    // present.
    for (const stSlotMark& mark : previous) {
        changes.push_back({mark.module, mark.slot, kNoSlot});
    }
    for (const stSlotMark& mark : current) {
        const auto known = std::ranges::find(changes, mark.module, &stSlotChange::module);
        if (known == changes.end()) {
            changes.push_back({mark.module, kNoSlot, mark.slot});
        } else {
            known->newSlot = mark.slot;
        }
    }
    // A feature that went from 3001 to 3001 has not moved and is dropped.
    std::erase_if(changes, [](const stSlotChange& change) {
        return change.module == MODULE_NULL || change.oldSlot == change.newSlot;
    });
    return changes;
}

} // namespace NS_Toggle
