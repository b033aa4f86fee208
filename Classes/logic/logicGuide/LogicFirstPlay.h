// Shows the tips of a window, or of one of its tabs, the first time that an account opens it on this device.
#pragma once

#include "logic/Logic.h"

#include <optional>

struct CDatasetCfg_firstplayData;

class LogicFirstPlay : public Logic<LogicFirstPlay> {
public:
    static constexpr int kWholeWindow = -1;

    struct Trigger {
        int windowId;
        int value;
        bool operator==(const Trigger&) const = default;
    };

    // The window and tab that the row is for; nothing for a row that names none.
    static std::optional<Trigger> triggerOf(const CDatasetCfg_firstplayData& row);

    // `value` is the tab that has come to show, or kWholeWindow.
    void checkFirstPlay(int windowId, int value);
};
