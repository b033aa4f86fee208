// The rows of one of the game's tables, grouped by the column that the record's `groupKey()` gives: all NPCs of a
// screen, all lines of a story scene. Built once, on the first query; the table must stay loaded from then on.
#pragma once

#include "data/DummyIdentity.h"
#include "data/Tables.h"

#include <map>
#include <mutex>
#include <span>
#include <vector>

template <class T>
class TMapMulLine {
public:
    /// The rows with that key, in ascending order of id.
    std::span<const T* const> Query(int key) {
        std::call_once(m_built, [this] { init(DummyIdentity<T>()); });
        const auto group = m_groups.find(key);
        if (group == m_groups.end()) {
            return {};
        }
        return group->second;
    }

private:
    void init(DummyIdentity<T> /*table*/) {
        for (const T& row : allRows<T>()) {
            m_groups[row.groupKey()].push_back(&row);
        }
    }

    std::once_flag m_built;
    std::map<int, std::vector<const T*>> m_groups;
};
