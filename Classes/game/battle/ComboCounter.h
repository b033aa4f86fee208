// The battle HUD's count of the hero's hits in a row. Several hits of one frame make it pop once.
#pragma once

#include "app/SchedulerManager.h"
#include "game/common/Scope.h"
#include "game/common/Views.h"

#include <optional>

class ComboCounter : private Views, private Scope {
public:
    ComboCounter(Views hud, SchedulerManager& scheduler);

private:
    struct Look;

    void updateCombo();
    void setLook(const Look* look);

    Timer m_frameTimer;
    std::optional<int> m_newCount;
    const Look* m_look = nullptr; // null while hidden
};
