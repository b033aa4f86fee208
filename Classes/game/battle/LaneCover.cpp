#include "game/battle/LaneCover.h"

#include "app/DisplayManager.h"
#include "app/ui/base/View.h"
#include "app/ui/custom/RudderView.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BattleHudIds.h"
#include "logic/logicMap/LogicMask.h"

#include <algorithm>
#include <vector>

using namespace BattleHud;

namespace {

constexpr int kControls[] = {kJoystick, kAttack, kSkill1, kSkill2, kSkill3, kSkill4, kPotion};
// The controls in the window's lower corners, which the camera stopped at an end of the map brings over the lane's
// end. The potion stands nearer the middle, where the hero walks wherever the camera is, and gives way to him there.
constexpr int kCornerControls[] = {kJoystick, kAttack, kSkill1, kSkill2, kSkill3, kSkill4};

} // namespace

LaneCover::LaneCover(Views hud, SchedulerManager& scheduler)
    : Views(hud), m_frameTimer(scheduler.start(SchedulerManager::kEveryFrame, 0, [this](float) { update(); })) {}

LaneCover::~LaneCover() {
    LogicMask::getSingleton()->setCoveredAreas({});
    LogicMask::getSingleton()->setLaneMargins({});
}

void LaneCover::update() {
    LogicMask::getSingleton()->setCoveredAreas(coveredNow());
    LogicMask::getSingleton()->setLaneMargins(margins());
}

std::vector<engine::Rect> LaneCover::coveredNow() const {
    std::vector<engine::Rect> covered;
    for (const int control : kControls) {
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
    return covered;
}

// From where each control stands in the layout, shown or not, so that the lane stays put while the guide shows and
// hides them: a fighter who stood beside a hidden stick would otherwise be pushed when it comes.
LogicMask::LaneMargins LaneCover::margins() const {
    const float window = DisplayManager::getInstance()->getWindowSize().width;
    float left = 0;
    float right = 0;
    for (const int control : kCornerControls) {
        View* view = find(control);
        if (!view || !view->getNode()->isRunning()) {
            continue;
        }
        const auto* stick = dynamic_cast<const RudderView*>(view);
        const engine::Rect box = stick ? stick->getRestingBox() : view->getNode()->getWorldBoundingBox();
        if (box.midX() < window / 2) {
            left = std::max(left, box.maxX());
        } else {
            right = std::max(right, window - box.minX());
        }
    }
    const float scale = displayScale();
    return {.left = left / scale, .right = right / scale, .viewWidth = window / scale};
}
