// Which feature sits in which slot of the town's HUD, and what moves when that changes. A slot is named by its view id.
#pragma once

#include "logic/logicModuleToggle/LogicModuleToggle.h"

#include <span>
#include <vector>

namespace NS_Toggle {

inline constexpr int kNoSlot = 0;

struct SlotGroup {
    int first;
    int last;
};

inline constexpr SlotGroup kMenuSlots{3101, 3111};
// For the positions from 100, from 200 and from 300.
inline constexpr SlotGroup kSlotGroups[] = {{3001, 3005}, {3201, 3202}, kMenuSlots};

// The views inside a slot. The task button and the menu switch have a highlight holder too.
enum class SlotPart { Icon = 1, CornerMark = 3, Highlight = 4, Animation = 5, Frame = 6 };

constexpr int partOf(int slot, SlotPart part) {
    return slot * 100 + static_cast<int>(part);
}

struct stSlotMark {
    int slot;
    ModuleID module;

    bool operator==(const stSlotMark&) const = default;
};

struct stSlotChange {
    ModuleID module;
    int oldSlot;
    int newSlot;

    bool operator==(const stSlotChange&) const = default;
};

// Each group fills from its first slot. A feature whose group is full, or that has none, is left out.
std::vector<stSlotMark> placeModules(std::span<const stModule> modules);
// The features that are new, moved or pushed out; nothing when there are fewer marks than before.
std::vector<stSlotChange> calcSlotChange(std::span<const stSlotMark> previous, std::span<const stSlotMark> current);

} // namespace NS_Toggle
