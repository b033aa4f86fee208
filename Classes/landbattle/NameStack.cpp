#include "landbattle/NameStack.h"

#include "battle/BattleEntity.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "landbattle/entity/LandItem.h"
#include "landbattle/entity/LandMonster.h"
#include "landbattle/entity/LandNpc.h"
#include "landbattle/entity/LandPet.h"
#include "landbattle/entity/LandPlayer.h"
#include "landbattle/entity/LandProgress.h"
#include "logic/logicBattle/LogicEntityMgr.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

struct Name {
    BattleEntity* entity;
    engine::Rect home; // in the window, unshifted
    engine::Point pointsPerPixel;
};

bool isShown(const BattleEntity& entity) {
    const engine::Label* name = entity.getNameLabel();
    return entity.isRunning() && entity.isVisible() && name && name->isVisible() && !name->getText().empty();
}

// How many of the node's points one window pixel to the right and upwards is: a flipped figure counts to the left.
engine::Point pointsPerPixel(const engine::Node& node) {
    const engine::Point origin = node.convertToWorldSpace({0, 0});
    const float across = node.convertToWorldSpace({1, 0}).x - origin.x;
    const float up = node.convertToWorldSpace({0, 1}).y - origin.y;
    return {across != 0 ? 1 / across : 1, up != 0 ? 1 / up : 1};
}

template <class Container>
void collect(const Container& entities, std::vector<Name>& names) {
    for (BattleEntity* entity : entities) {
        if (isShown(*entity)) {
            const engine::Point scale = pointsPerPixel(*entity);
            const engine::Point shift = entity->getNameShift();
            engine::Rect home = entity->getNameLabel()->getWorldBoundingBox();
            home.x -= shift.x / scale.x;
            home.y -= shift.y / scale.y;
            names.push_back({entity, home, scale});
        }
    }
}

std::vector<Name> shownNames() {
    const LogicEntityMgr& world = *LogicEntityMgr::getSingleton();
    std::vector<Name> names;
    collect(world.players, names);
    collect(world.monsters, names);
    collect(world.npcs, names);
    collect(world.pets, names);
    collect(world.items, names);
    return names;
}

// The bar's own node has no size: its pictures are its children.
engine::Rect barBox(const engine::Node& bar) {
    engine::Rect box;
    for (const auto& part : bar.getChildren()) {
        if (part->isVisible()) {
            box = box.united(part->getWorldBoundingBox());
        }
    }
    return box;
}

// The bars over heads stay where they are, and names make room for them.
std::vector<engine::Rect> shownBars() {
    std::vector<engine::Rect> bars;
    for (const LandMonster* monster : LogicEntityMgr::getSingleton()->monsters) {
        const LandProgress* bar = monster->getProgress();
        if (bar && monster->isRunning() && monster->isVisible() && bar->isVisible()) {
            bars.push_back(barBox(*bar));
        }
    }
    return bars;
}

// How far a name whose figure stands in the window moves to be read whole; one whose figure is outside stays.
float keepInWindow(const engine::Rect& home, float figureX) {
    const float width = engine::Director::instance().getWindowSize().width;
    if (figureX < 0 || figureX > width || home.width >= width) {
        return 0;
    }
    return home.minX() < 0 ? -home.minX() : home.maxX() > width ? width - home.maxX() : 0;
}

bool overlap(const engine::Rect& one, const engine::Rect& other) {
    const engine::Rect common = one.intersection(other);
    return common.width > 0 && common.height > 0;
}

// Raises `box` over each of `taken` that it meets, until it meets none.
float liftClear(engine::Rect box, const std::vector<engine::Rect>& taken) {
    const float start = box.y;
    for (std::size_t tries = 0; tries <= taken.size(); ++tries) {
        const auto hit = std::ranges::find_if(taken, [&box](const engine::Rect& other) { return overlap(box, other); });
        if (hit == taken.end()) {
            break;
        }
        box.y = hit->maxY();
    }
    return box.y - start;
}

} // namespace

namespace NameStack {

void arrange() {
    std::vector<Name> names = shownNames();
    // The lowest keep their places; among equals the one further left, then the older.
    std::ranges::sort(
        names, {}, [](const Name& name) { return std::tuple(name.home.y, name.home.x, name.entity->getObjectId()); });
    std::vector<engine::Rect> placed = shownBars();
    placed.reserve(placed.size() + names.size());
    for (const Name& name : names) {
        engine::Rect box = name.home;
        box.x += keepInWindow(box, name.entity->convertToWorldSpace(name.entity->getAnchorPointInPoints()).x);
        box.y += liftClear(box, placed);
        const engine::Point shift = box.origin() - name.home.origin();
        name.entity->setNameShift({shift.x * name.pointsPerPixel.x, shift.y * name.pointsPerPixel.y});
        placed.push_back(box);
    }
}

void keepClear(engine::Node& label) {
    if (!label.getParent()) {
        return;
    }
    std::vector<engine::Rect> taken;
    for (const Name& name : shownNames()) {
        taken.push_back(name.entity->getNameLabel()->getWorldBoundingBox());
    }
    const float lift = liftClear(label.getWorldBoundingBox(), taken);
    if (lift > 0) {
        label.setPositionY(label.getPositionY() + lift * pointsPerPixel(*label.getParent()).y);
    }
}

} // namespace NameStack
