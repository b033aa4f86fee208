#include "game/battle/LaneCover.h"

#include "app/DisplayManager.h"
#include "app/ui/base/View.h"
#include "app/ui/custom/RudderView.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BattleHudIds.h"
#include "landbattle/LandShadow.h"
#include "landbattle/entity/LandItem.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicMap/LogicMask.h"

#include <algorithm>
#include <optional>
#include <vector>

using engine::Point;
using namespace BattleHud;

namespace {

constexpr int kControls[] = {kJoystick, kAttack, kSkill1, kSkill2, kSkill3, kSkill4, kPotion};
// The controls in the window's lower corners, which the camera stopped at an end of the map brings over the lane's
// end. The potion stands nearer the middle, where the hero walks wherever the camera is, and gives way to him there.
constexpr int kCornerControls[] = {kJoystick, kAttack, kSkill1, kSkill2, kSkill3, kSkill4};
// How far apart, in the land's units, the places are that a hidden drop tries, and how far it may go; the room that it
// keeps from a control and from the window's edge, in window points.
constexpr float kDropStep = 5;
constexpr float kDropReach = 1200;
constexpr float kDropRoom = 4;

bool isShadow(const engine::Node& node) {
    return dynamic_cast<const LandShadow*>(&node) != nullptr;
}

// Its picture, glow and name, as the window shows them.
engine::Rect shownBoxOf(const LandItem& drop) {
    return engine::drawnBoundsOf(drop, {.leavesOut = isShadow, .counts = engine::isSeen});
}

bool showsWhole(const engine::Rect& box, const engine::Rect& window, const std::vector<engine::Rect>& covered) {
    const engine::Rect roomy{box.x - kDropRoom, box.y - kDropRoom, box.width + 2 * kDropRoom,
                             box.height + 2 * kDropRoom};
    return roomy.minX() >= window.minX() && roomy.maxX() <= window.maxX() &&
           std::ranges::none_of(covered, [&roomy](const engine::Rect& control) { return control.intersects(roomy); });
}

// Whether a drop may lie there: on the lane, off the road blocks, and not across a trap from where it lies now.
bool mayLie(Point from, Point place) {
    const LogicMask& mask = *LogicMask::getSingleton();
    Point past = place;
    return mask.correctByWalkArea(place) && !mask.isMask(place) && !mask.correctByTrap(from, past);
}

} // namespace

LaneCover::LaneCover(Views hud, SchedulerManager& scheduler)
    : Views(hud), m_frameTimer(scheduler.start(SchedulerManager::kEveryFrame, 0, [this](float) { update(); })) {}

LaneCover::~LaneCover() {
    LogicMask::getSingleton()->setCoveredAreas({});
    LogicMask::getSingleton()->setLaneMargins({});
}

void LaneCover::update() {
    std::vector<engine::Rect> covered = coveredNow();
    keepDropsInSight(covered);
    LogicMask::getSingleton()->setCoveredAreas(std::move(covered));
    LogicMask::getSingleton()->setLaneMargins(margins());
}

// The camera follows the hero, and the corners' controls cover the whole depth of the ground at the window's sides:
// a drop left lying would pass under them. It goes the least way, towards the middle of the window first, as far as
// the lane allows; one that the window does not show at all stays where it is.
void LaneCover::keepDropsInSight(const std::vector<engine::Rect>& covered) {
    const engine::Rect window({}, DisplayManager::getInstance()->getWindowSize());
    for (LandItem* drop : LogicEntityMgr::getSingleton()->items) {
        const engine::Node* layer = drop->getParent();
        if (!layer || !drop->isRunning() || !drop->isVisible() || drop->isPicked()) {
            continue;
        }
        const engine::Rect box = shownBoxOf(*drop);
        if (box.isEmpty() || box.intersection(window).isEmpty() || showsWhole(box, window, covered)) {
            continue;
        }
        const Point at = drop->getPosition();
        const float pointsPerUnit = layer->convertToWorldSpace({1, 0}).x - layer->convertToWorldSpace({}).x;
        const float towards = layer->convertToWorldSpace(at).x <= window.midX() ? 1.0f : -1.0f;
        const int steps = static_cast<int>(kDropReach / kDropStep);
        for (int step = 1; step <= steps; ++step) {
            const auto moved = [&](float side) {
                const float dx = side * static_cast<float>(step) * kDropStep;
                const Point place = at + Point(dx, 0);
                return mayLie(at, place) && showsWhole(box.translated({dx * pointsPerUnit, 0}), window, covered)
                           ? std::optional<Point>(place)
                           : std::nullopt;
            };
            const std::optional<Point> place = moved(towards) ? moved(towards) : moved(-towards);
            if (place) {
                drop->setPosition(*place);
                break;
            }
        }
    }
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
