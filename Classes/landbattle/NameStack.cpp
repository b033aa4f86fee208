#include "landbattle/NameStack.h"

#include "battle/BattleEntity.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "landbattle/HurtLabelMgr.h"
#include "landbattle/PlacedBoxes.h"
#include "landbattle/entity/LandItem.h"
#include "landbattle/entity/LandMonster.h"
#include "landbattle/entity/LandNpc.h"
#include "landbattle/entity/LandPet.h"
#include "landbattle/entity/LandPlayer.h"
#include "landbattle/entity/LandProgress.h"
#include "logic/logicBattle/LogicEntityMgr.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <vector>

namespace {

struct Name {
    BattleEntity* entity;
    engine::Rect home; // in the window, unshifted
    engine::Point pointsPerPixel;
};

// Kept from frame to frame for their memory.
struct Arrangement {
    std::vector<Name> names;
    std::vector<engine::Rect> bars;
    PlacedBoxes placed;
};

Arrangement& arrangement() {
    static Arrangement instance;
    return instance;
}

bool isShown(const BattleEntity& entity) {
    const engine::Label* name = entity.getNameLabel();
    return entity.isRunning() && entity.isVisible() && name && name->isVisible() && !name->getText().empty();
}

// How many of the node's points one window pixel to the right and upwards is: a flipped figure counts to the left.
engine::Point pointsPerPixel(const engine::Node& node) {
    const engine::Transform toWorld = node.getTransformToWorld();
    const engine::Point origin = toWorld.apply(engine::Point());
    const float across = toWorld.apply(engine::Point(1, 0)).x - origin.x;
    const float up = toWorld.apply(engine::Point(0, 1)).y - origin.y;
    return {across != 0 ? 1 / across : 1, up != 0 ? 1 / up : 1};
}

template <class Container>
void collect(const Container& entities, std::vector<Name>& names) {
    for (BattleEntity* entity : entities) {
        if (isShown(*entity)) {
            const engine::Point scale = pointsPerPixel(*entity);
            const engine::Point shift = entity->getNameShift();
            engine::Rect home = entity->getNameBox();
            home.x -= shift.x / scale.x;
            home.y -= shift.y / scale.y;
            names.push_back({entity, home, scale});
        }
    }
}

void collectNames(std::vector<Name>& names) {
    const LogicEntityMgr& world = *LogicEntityMgr::getSingleton();
    names.clear();
    collect(world.players, names);
    collect(world.monsters, names);
    collect(world.npcs, names);
    collect(world.pets, names);
    collect(world.items, names);
}

// The bars over heads stay where they are, and names make room for them.
void collectBars(std::vector<engine::Rect>& bars) {
    bars.clear();
    for (const LandMonster* monster : LogicEntityMgr::getSingleton()->monsters) {
        if (const LandProgress* bar = monster->getProgress(); bar && monster->isRunning() && monster->isVisible()) {
            if (const engine::Rect box = bar->getShownBox(); !box.isEmpty())
                bars.push_back(box);
        }
    }
}

// How far a name that would show in part moves to be read whole; one wholly outside the window stays there.
float keepInWindow(const engine::Rect& home, float width) {
    if (home.maxX() <= 0 || home.minX() >= width || home.width >= width) {
        return 0;
    }
    return home.minX() < 0 ? -home.minX() : home.maxX() > width ? width - home.maxX() : 0;
}

// Readies `placed` for the bars, the names and the numbers, which lie in the window's width or over their figures.
void resetAround(PlacedBoxes& placed, const std::vector<Name>& names, const std::vector<engine::Rect>& bars,
                 float width) {
    float left = 0;
    float right = width;
    float bottom = std::numeric_limits<float>::max();
    const auto widen = [&](const engine::Rect& box) {
        left = std::min(left, box.minX());
        right = std::max(right, box.maxX());
        bottom = std::min(bottom, box.minY());
    };
    for (const Name& name : names)
        widen(name.home);
    for (const engine::Rect& bar : bars)
        widen(bar);
    for (const auto& number : HurtLabelMgr::getInstance()->getActiveLabels())
        widen(number->getWorldBoundingBox());
    placed.reset(left, right, bottom == std::numeric_limits<float>::max() ? 0 : bottom);
}

// A number comes down no faster than this, in window pixels a second, once the one under it has shrunk or gone.
constexpr float kNumberFall = 120;
// Lanes beside a number's own, in its widths, for when its stack would rise out of the window.
constexpr float kLanes[] = {1, -1, 2, -2};

struct Room {
    engine::Point shift; // in window pixels
    bool fits;
};

// Where a number finds room in the lane `across` pixels beside its own: lifted just clear of what is placed, or, if
// it stood higher in that lane, come down by at most `fall`.
Room roomIn(const PlacedBoxes& placed, const engine::Rect& unshifted, float across, float lifted, float fall,
            float top) {
    const engine::Rect box = unshifted.translated({across, 0});
    float lift = placed.liftClear(box);
    if (lift < lifted) {
        const float fallen = std::max(lift, lifted - fall);
        lift = fallen + placed.liftClear(box.translated({0, fallen}));
    }
    return {{across, lift}, box.maxY() + lift <= top};
}

// The newest keeps its place, or rises just clear of the names; each older one is pushed up over the newer, or into
// a lane beside when its own would rise out of the window. One that is lifted further than it now needs comes down
// gently, and only to where it meets nothing.
void arrangeNumbers(PlacedBoxes& placed, float dt) {
    const float top = engine::Director::instance().getWindowSize().height;
    const auto numbers = HurtLabelMgr::getInstance()->getActiveLabels();
    for (auto number = numbers.rbegin(); number != numbers.rend(); ++number) {
        HurtLabel& label = **number;
        if (!label.isRunning() || !label.getParent())
            continue;
        const engine::Point perPixel = pointsPerPixel(*label.getParent());
        const engine::Point shifted{label.getShift().x / perPixel.x, label.getShift().y / perPixel.y};
        const engine::Rect unshifted = label.getWorldBoundingBox().translated(-shifted);
        Room room = roomIn(placed, unshifted, shifted.x, shifted.y, kNumberFall * dt, top);
        for (const float lane : kLanes) {
            if (room.fits)
                break;
            const Room beside = roomIn(placed, unshifted, lane * unshifted.width, 0, 0, top);
            if (beside.fits || beside.shift.y < room.shift.y)
                room = beside;
        }
        label.setShift({room.shift.x * perPixel.x, room.shift.y * perPixel.y});
        placed.add(unshifted.translated(room.shift));
    }
}

} // namespace

namespace NameStack {

void arrange(float dt) {
    Arrangement& now = arrangement();
    collectNames(now.names);
    collectBars(now.bars);
    const float width = engine::Director::instance().getWindowSize().width;
    resetAround(now.placed, now.names, now.bars, width);
    for (const engine::Rect& bar : now.bars)
        now.placed.add(bar);
    // The lowest keep their places; among equals the one further left, then the older.
    std::ranges::sort(now.names, {}, [](const Name& name) {
        return std::tuple(name.home.y, name.home.x, name.entity->getObjectId());
    });
    for (const Name& name : now.names) {
        engine::Rect box = name.home;
        box.x += keepInWindow(box, width);
        box.y += now.placed.liftClear(box);
        const engine::Point shift = box.origin() - name.home.origin();
        name.entity->setNameShift({shift.x * name.pointsPerPixel.x, shift.y * name.pointsPerPixel.y});
        now.placed.add(box);
    }
    arrangeNumbers(now.placed, dt);
}

int countArranged() {
    return static_cast<int>(arrangement().names.size());
}

void placeNumbers() {
    Arrangement& now = arrangement();
    collectNames(now.names);
    collectBars(now.bars);
    resetAround(now.placed, now.names, now.bars, engine::Director::instance().getWindowSize().width);
    for (const engine::Rect& bar : now.bars)
        now.placed.add(bar);
    for (const Name& name : now.names)
        now.placed.add(name.entity->getNameBox());
    arrangeNumbers(now.placed, 0);
}

} // namespace NameStack
