#include "game/battle/LaneCover.h"

#include "app/ui/base/View.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BattleHudIds.h"
#include "logic/logicMap/LogicMask.h"

#include <vector>

using namespace BattleHud;

LaneCover::LaneCover(Views hud, SchedulerManager& scheduler)
    : Views(hud), m_frameTimer(scheduler.start(SchedulerManager::kEveryFrame, 0, [this](float) { update(); })) {}

LaneCover::~LaneCover() {
    LogicMask::getSingleton()->setCoveredAreas({});
}

void LaneCover::update() {
    std::vector<engine::Rect> covered;
    for (const int control : {kJoystick, kAttack, kSkill1, kSkill2, kSkill3, kSkill4, kPotion}) {
        View* view = find(control);
        if (!view || !view->isVisible() || !view->getNode()->isRunning()) {
            continue;
        }
        const engine::Rect box = view->getNode()->getWorldBoundingBox();
        // The stick's pad, not the whole corner that takes its touches.
        const engine::Rect drawn =
            control == kJoystick ? engine::drawnBoundsOf(*view->getNode()).intersection(box) : engine::Rect{};
        covered.push_back(drawn.isEmpty() ? box : drawn);
    }
    LogicMask::getSingleton()->setCoveredAreas(std::move(covered));
}
