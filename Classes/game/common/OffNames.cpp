/*
 * Finds free room by trial: the name boxes are collected afresh on each call, the area is shifted
 * over a grid of offsets, and the shortest shift that fits wins. While the land is hidden no
 * search is made and no name counts as met. The result is in window pixels; pinMovedBy() converts
 * such a move into the space of the view's parent and applies it.
 */
#include "game/common/OffNames.h"

#include "app/GameScene.h"
#include "app/GameSceneManager.h"
#include "app/ui/base/LayoutParams.h"
#include "app/ui/base/View.h"
#include "engine/scene/Director.h"
#include "landbattle/NameStack.h"
#include "scene/ModuleManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The steps, in window pixels, in which a place is looked for.
constexpr float kStep = 16;

// A shaded window or a dialog hides the land, and with it the names.
bool namesInSight() {
    const GameScene* scene = GameSceneManager::getInstance()->getRunningScene();
    return !ModuleManager::getSingleton()->coversScene() && !(scene && scene->getTopDialog());
}

} // namespace

std::optional<engine::Point> moveOffNames(const engine::Rect& area, bool across) {
    if (!namesInSight())
        return std::nullopt;
    std::vector<engine::Rect> names;
    NameStack::collectNameBoxes(names);
    const engine::Size window = engine::Director::instance().getWindowSize();
    const auto fits = [&](const engine::Rect& box) {
        return box.minX() >= 0 && box.minY() >= 0 && box.maxX() <= window.width && box.maxY() <= window.height &&
               std::ranges::none_of(names, [&box](const engine::Rect& name) { return name.overlaps(box); });
    };
    // An area that touches no name stays put even if it sticks out of the window; the window's
    // bounds count only for the places tried below.
    if (area.isEmpty() ||
        std::ranges::none_of(names, [&area](const engine::Rect& name) { return name.overlaps(area); }))
        return std::nullopt;
    std::optional<engine::Point> best;
    const auto length = [](engine::Point by) { return std::hypot(by.x, by.y); };
    const float reach = across ? window.width : 0;
    // The offsets count from the window's edge and not from zero, so a height of 1080 tries -24,
    // -8, 8 and 24 around the middle. Without sideways moves the inner loop runs once, with dx at
    // 0.
    for (float dy = -window.height; dy <= window.height; dy += kStep) {
        for (float dx = -reach; dx <= reach; dx += kStep) {
            const engine::Point by{dx, dy};
            // The length is compared first, which spares the test against all names for a shift
            // that could not win. Of two equally long shifts the one tried first stays.
            if ((!best || length(by) < length(*best)) && fits(area.translated(by)))
                best = by;
        }
    }
    return best;
}

bool meetsNames(const engine::Rect& area) {
    if (!namesInSight() || area.isEmpty())
        return false;
    std::vector<engine::Rect> names;
    NameStack::collectNameBoxes(names);
    return std::ranges::any_of(names, [&area](const engine::Rect& name) { return name.overlaps(area); });
}

void pinMovedBy(View& view, engine::Point by) {
    engine::Node& node = *view.getNode();
    const engine::Node* parent = node.getParent();
    if (!parent)
        return;
    // Subtracting the converted origin drops the parent's own position and leaves its scale and
    // rotation: under a parent scaled by 2, a move of 10 pixels becomes 5.
    const engine::Point moved = parent->convertToNodeSpace(by) - parent->convertToNodeSpace(engine::Point());
    LayoutParams place = view.getLayoutParams();
    place.gravity = Gravity::LeftBottom;
    place.margin.left = view.getX() + moved.x;
    place.margin.bottom = view.getY() + moved.y;
    view.setLayoutParams(place);
    node.setPosition(node.getPosition() + moved);
    view.requestLayout(false);
}
