/*
 * One window with two uses, told apart by m_goes. The constructor lists the stages of the town the
 * hero is in, and choose() announces the pick to whichever window listens. goOnFrom() instead
 * opens it and lets offerNextStage() swap the items, after which choose() travels to the pick.
 * Both lists come from fill(), with the same rules for what may be offered.
 */
#include "game/team/SelectBattle.h"

#include "data/Tables.h"
#include "data/records/WorldRecords.h"
#include "game/backpack/PropDisplay.h"
#include "game/team/TeamTexts.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicTeam/LogicTeam.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

constexpr int kLayout = 10000197;
constexpr int kCellLayout = 10000198;
enum CellViewId { kLevel = 1, kName = 2 };
constexpr int kHiddenAreaId = 99999;

// The team windows name a stage by its id, whose last two digits must name its difficulty: a stage whose id names none
// would be left blank there, so a team is not offered it.
bool namesItself(const CDatasetAreaData& area) {
    // The texts are thrown away; only whether the id could be parsed matters.
    std::string name;
    std::string difficulty;
    return LogicTeam::parseStageID(area.id, name, difficulty);
}

bool isOpen(const CDatasetAreaData& area) {
    // The last two digits are the difficulty, so 1201 is a first difficulty and 1202 is not. A
    // stage without a predecessor is open at any difficulty; one with a predecessor is offered
    // only at the first, and only after that predecessor has been passed.
    const bool isFirstDifficulty = area.id % 100 == 1;
    return area.id != kHiddenAreaId &&
           (area.preAreaId == 0 || (isFirstDifficulty && LogicArea::getSingleton()->isAreaPass(area.preAreaId)));
}

const ModuleRegistration<SelectBattle> registration(MODULE_SELECT_BATTLE);

} // namespace

SelectBattle::SelectBattle() : GameWindow(kLayout, kBackKeyCloses) {
    m_items.push_back({LogicTeam::kAnyStage, StageTexts(LogicTeam::kAnyStage).name, 0});
    fill(LogicMap::getSingleton()->getAreaId(), 0);
    closeOnTap(kClose);
    setItems(
        kGrid, kCellLayout, [this] { return static_cast<int>(m_items.size()); },
        [this](Views cell, int index) {
            // Any stage asks for no level.
            const BattleItem& item = m_items[index];
            cell.setText(kLevel, item.stageId == LogicTeam::kAnyStage ? "" : levelLabel(item.level));
            cell.setText(kName, item.name);
        });
    onItemTap(kGrid, [this](int index) { choose(index); });
}

void SelectBattle::goOnFrom(const CDatasetAreaData& current) {
    const bool byPortal = std::ranges::any_of(
        allRows<CDatasetTransmitData>(), [&](const CDatasetTransmitData& portal) { return portal.leadsTo(current); });
    // A stage that a portal leads to needs no choice, so the window is not opened for it.
    if (byPortal) {
        LogicMap::getSingleton()->doAgainInArea();
    } else if (auto* stages = open<SelectBattle>(MODULE_SELECT_BATTLE)) {
        stages->offerNextStage(current);
    }
}

void SelectBattle::offerNextStage(const CDatasetAreaData& current) {
    m_goes = true;
    // The constructor has already filled the list for the town, with kAnyStage at its head. That
    // entry is a target for a team but no place to travel to, so it must go.
    m_items.clear();
    fill(current.cityId, current.id);
    refreshList(kGrid);
}

void SelectBattle::fill(int cityId, int leftOut) {
    for (const auto& area : allRows<CDatasetAreaData>()) {
        if (area.cityId == cityId && area.id != leftOut && isOpen(area) && namesItself(area)) {
            m_items.push_back({area.id, area.name, area.minLevel});
        }
    }
}

int SelectBattle::getStageID(int index) const {
    // An index outside the list, negative ones included, yields kAnyStage rather than a read past
    // the items.
    return index >= 0 && std::cmp_less(index, m_items.size()) ? m_items[index].stageId : LogicTeam::kAnyStage;
}

void SelectBattle::choose(int index) {
    playCellSound();
    if (m_goes) {
        goTo(getStageID(index));
    } else {
        GlobalEventSet::getSingleton()->fireEvent(GlobalEventSet::kStageChosen, ULLONGAgrs(getStageID(index)));
    }
    close();
}

// The team's stage changes too, so that its list and its next start agree.
void SelectBattle::goTo(int stageId) const {
    LogicTeam& team = *LogicTeam::getSingleton();
    // A hero without a team, or a member who is not captain, changes no team and only travels.
    if (team.haveTeam() && team.isCaptain()) {
        team.onChangeTeamInfo(stageId, team.teamName.view());
    }
    LogicMap::getSingleton()->sendTransmitArea(stageId);
}
