// The activities that are on now. The player reads about one and is sent to it.
#pragma once

#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"

#include <cstddef>
#include <vector>

struct CDatasetActivityData;

class ActivityView : public GameWindow {
public:
    ActivityView();

    // Selects the first activity that leads to that shop or portal.
    void setIndexByTransmitid(int targetId);

private:
    struct ActivityItem {
        const CDatasetActivityData* activity;
        Views entry;
    };

    void addEntry(const CDatasetActivityData& activity);
    void select(std::size_t index);
    void enter() const;

    ModuleResInfo m_currencyBar{root()};
    std::vector<ActivityItem> m_items;
    std::size_t m_current = 0;
};
