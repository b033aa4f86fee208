#include "game/team/SelectBattle.h"

#include "data/Tables.h"
#include "data/records/WorldRecords.h"
#include "game/backpack/PropDisplay.h"
#include "game/team/TeamTexts.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicTeam/LogicTeam.h"

#include <utility>

namespace {

constexpr int kLayout = 10000197;
constexpr int kCellLayout = 10000198;
enum CellViewId { kLevel = 1, kName = 2 };
constexpr int kHiddenAreaId = 99999;

bool isOpen(const CDatasetAreaData& area) {
    const bool isFirstDifficulty = area.id % 100 == 1;
    return area.id != kHiddenAreaId &&
           (area.preAreaId == 0 || (isFirstDifficulty && LogicArea::getSingleton()->isAreaPass(area.preAreaId)));
}

const ModuleRegistration<SelectBattle> registration(MODULE_SELECT_BATTLE);

} // namespace

SelectBattle::SelectBattle() : GameWindow(kLayout, kBackKeyCloses) {
    m_items.push_back({LogicTeam::kAnyStage, StageTexts(LogicTeam::kAnyStage).name, 0});
    for (const auto& area : allRows<CDatasetAreaData>()) {
        if (area.cityId == LogicMap::getSingleton()->getAreaId() && isOpen(area)) {
            m_items.push_back({area.id, area.name, area.minLevel});
        }
    }
    closeOnTap(kClose);
    setItems(
        kGrid, kCellLayout, [this] { return static_cast<int>(m_items.size()); },
        [this](Views cell, int index) {
            cell.setText(kLevel, levelLabel(m_items[index].level));
            cell.setText(kName, m_items[index].name);
        });
    onItemTap(kGrid, [this](int index) { choose(index); });
}

int SelectBattle::getStageID(int index) const {
    return index >= 0 && std::cmp_less(index, m_items.size()) ? m_items[index].stageId : LogicTeam::kAnyStage;
}

void SelectBattle::choose(int index) {
    playCellSound();
    GlobalEventSet::getSingleton()->fireEvent(GlobalEventSet::kStageChosen, ULLONGAgrs(getStageID(index)));
    close();
}
