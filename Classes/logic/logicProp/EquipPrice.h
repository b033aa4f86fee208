// What an operation on equipment costs or returns.
#pragma once

#include <map>

struct EquipPrice {
    EquipPrice& operator+=(const EquipPrice& other) {
        m_gold += other.m_gold;
        m_diamond += other.m_diamond;
        for (const auto& [typeId, count] : other.m_materials) {
            m_materials[typeId] += count;
        }
        return *this;
    }

    int m_gold = 0;
    int m_diamond = 0;
    std::map<int, int> m_materials; // counts by sundry type id
};
