// Equipment sets: which one a piece belongs to, how much of one a role wears, and the buffs that whole sets grant.
#pragma once

#include "logic/Logic.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct CDatasetEquip_setData;

class LogicSet : public LogicNet<LogicSet> {
public:
    void init() override;
    void destory() override { m_setRows.clear(); }

    // Split at "|" and at "-".
    static void parseVerticalLine(std::string_view text, std::vector<std::string>& out);
    static void parseHorizontalLine(std::string_view text, std::vector<std::string>& out);
    // The type ids in one of a set's two lists.
    static std::vector<int> piecesOf(std::string_view list);

    // Null for a piece of no set.
    const CDatasetEquip_setData* getEquipSetDataByTypeID(int typeId) const;
    // 0 for any role but the hero and the one that PropertiesLogic shows.
    int getBodySetAmount(std::uint64_t roleId, int setId) const;
    // Appends the buff trigger of each set that the hero wears whole, unless it is there already.
    void getBodyEquipBuffVec(std::vector<int>& out) const;

private:
    struct SetRow {
        const CDatasetEquip_setData* data;
        std::vector<int> commonPieces;
        std::vector<int> careerPieces;
    };

    static int countOnHero(const SetRow& set);
    static int countOnShownRole(const SetRow& set);

    std::vector<SetRow> m_setRows;
};
