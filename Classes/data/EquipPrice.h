// What an operation on a piece of equipment costs or returns.
#pragma once

#include <map>

struct EquipPrice {
    int m_gold = 0;
    int m_diamond = 0;
    std::map<int, int> m_materials; // Counts by sundry type id.

    EquipPrice& operator+=(const EquipPrice& other) {
        m_gold += other.m_gold;
        m_diamond += other.m_diamond;
        for (const auto& [id, count] : other.m_materials) {
            m_materials[id] += count;
        }
        return *this;
    }
};
