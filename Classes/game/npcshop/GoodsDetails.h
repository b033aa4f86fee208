// Writes the NPC shop's description of one prop into a column, which it first empties.
#pragma once

#include "engine/core/Color.h"
#include "net/Codes.h"

#include <string_view>

class GameContext;
class View;
class ViewGroup;
struct CDatasetBuff_triggerData;
struct CDatasetEquipData;
struct EquipmentGrid;

class GoodsDetails {
public:
    // The context holds the lines and nothing else, for it is emptied too.
    GoodsDetails(GameContext& lines, ViewGroup& column);

    // Nothing for a prop without a row.
    void describe(E_PROPS_TYPE kind, int typeId) const;

private:
    template <class Record>
    void addStack(const Record& row, std::string_view career) const;
    void addEquipBaseInfo(const CDatasetEquipData& row, const EquipmentGrid& piece) const;
    void addEquipBaseAtt(const CDatasetEquipData& row) const;
    void addEquipSetAtt(const EquipmentGrid& piece) const;
    void addSetPieces(const EquipmentGrid& piece) const;
    void addBuff(const CDatasetBuff_triggerData& buff) const;

    void addName(std::string_view name, engine::Color3B color) const;
    void addHeading(std::string_view text, engine::Color3B color) const;
    void addText(std::string_view text, engine::Color3B color) const;
    void addMarkup(std::string_view markup, float size) const;
    ViewGroup* addRow() const;
    View* makeText(std::string_view text, float size, engine::Color3B color) const;

    GameContext& m_lines;
    ViewGroup& m_column;
};
