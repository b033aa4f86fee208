#include "landbattle/NameStack.h"

#include "battle/BattleEntity.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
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
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>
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
    std::vector<engine::Rect> hudBands;
    std::vector<engine::Rect> controls; // kept clear of by the numbers only
    bool bandsGiveWay = false;          // fade where a name lies behind them
    PlacedBoxes placed;
    // The objects whose names were shown in the last frame, in order, and those whose names glide over a band; each
    // with its list for the next frame.
    std::vector<std::uint64_t> shown;
    std::vector<std::uint64_t> shownNext;
    std::vector<std::uint64_t> crossing;
    std::vector<std::uint64_t> crossingNext;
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

bool isShownInScene(const engine::Node& node) {
    for (const engine::Node* at = &node; at; at = at->getParent()) {
        if (!at->isVisible())
            return false;
    }
    return node.isRunning();
}

// Where the entities' marks over their heads have reached, each as far as its animation has yet taken it; those that
// names keep clear of go to `bars`, and the rest count in their names' boxes.
template <class Container>
void collectMarks(const Container& entities, std::vector<engine::Rect>& bars) {
    for (BattleEntity* entity : entities) {
        if (!entity->isRunning() || !entity->isVisible())
            continue;
        for (BattleEntity::HeadMark& mark : entity->getHeadMarks()) {
            if (!isShownInScene(*mark.node))
                continue;
            const engine::Point place = mark.node->getTransformToWorld().apply(engine::Point());
            if (const engine::Rect drawn = engine::drawnBoundsOf(*mark.node, {.counts = engine::isSeen});
                !drawn.isEmpty()) {
                const engine::Rect reach = drawn.translated(-place);
                mark.reach = mark.reach.isEmpty() ? reach : mark.reach.united(reach);
            }
            if (!mark.withName && !mark.reach.isEmpty())
                bars.push_back(mark.reach.translated(place));
        }
    }
}

// The bars and the marks over heads stay where they are, and names make room for them.
void collectBars(std::vector<engine::Rect>& bars) {
    bars.clear();
    const LogicEntityMgr& world = *LogicEntityMgr::getSingleton();
    for (const LandMonster* monster : world.monsters) {
        if (const LandProgress* bar = monster->getProgress(); bar && monster->isRunning() && monster->isVisible()) {
            if (const engine::Rect box = bar->getShownBox(); !box.isEmpty())
                bars.push_back(box);
        }
    }
    collectMarks(world.monsters, bars);
    collectMarks(world.npcs, bars);
    collectMarks(world.players, bars);
}

// How far a box moves across to lie within the window's width, if it is narrow enough to.
float intoWindow(const engine::Rect& box, float width) {
    if (box.width >= width)
        return 0;
    return box.minX() < 0 ? -box.minX() : box.maxX() > width ? width - box.maxX() : 0;
}

// How far a name that would show in part moves to be read whole; one wholly outside the window stays there.
float keepInWindow(const engine::Rect& home, float width) {
    return home.maxX() <= 0 || home.minX() >= width ? 0 : intoWindow(home, width);
}

// Room left between a name moved aside and the part of the HUD that it makes way for, in window pixels.
constexpr float kBandGap = 4;

bool meetsAny(const engine::Rect& box, const std::vector<engine::Rect>& bands) {
    return std::ranges::any_of(bands, [&box](const engine::Rect& band) { return band.overlaps(box); });
}

// How far across a name moves to lie clear of the HUD's bands and within the window's width: to one side of a band or
// the other, the side nearest to `was`, where it stood across from `box` in the last frame, so that a name carried
// under a band keeps the side it took, and no further than `reach`. Zero when it meets none; none when there is no
// such place.
std::optional<float> clearOfBands(const engine::Rect& box, const std::vector<engine::Rect>& bands, float width,
                                  float was, float reach) {
    if (!meetsAny(box, bands))
        return 0.0f;
    std::optional<float> best;
    const auto tryShift = [&](float shift) {
        if ((best && std::abs(shift - was) >= std::abs(*best - was)) || std::abs(shift) > reach ||
            box.minX() + shift < 0 || box.maxX() + shift > width)
            return;
        if (!meetsAny(box.translated({shift, 0}), bands))
            best = shift;
    };
    for (const engine::Rect& band : bands) {
        tryShift(band.minX() - kBandGap - box.maxX());
        tryShift(band.maxX() + kBandGap - box.minX());
    }
    return best;
}

// Where the HUD gives way to the names, a name moves aside no further than keeps its figure's head under it: half its
// width. Further, it could be read as the name of the figure beside.
float nearReach(const engine::Rect& name) {
    return name.width / 2;
}

// Where across from `box` a name lies clear of the bands. Where the HUD gives way it stays near its figure, and where
// no near place is clear it stays where it stood, within that reach, for the band over it to fade; elsewhere it takes
// the nearest clear place, however far, or stays at `otherwise` if there is none.
float shiftAside(const engine::Rect& box, const std::vector<engine::Rect>& bands, bool bandsGiveWay, float width,
                 float was, float otherwise) {
    if (bandsGiveWay) {
        const float reach = nearReach(box);
        return clearOfBands(box, bands, width, was, reach).value_or(std::clamp(was, -reach, reach));
    }
    return clearOfBands(box, bands, width, was, std::numeric_limits<float>::infinity()).value_or(otherwise);
}

// A name glides to a new place across no faster than this, in window pixels a second, rather than leap across a band
// that its place has passed under, or to its place when a band goes, or in from the window's edge.
constexpr float kNameGlide = 1200;

struct Glide {
    float shift; // across, in window pixels
    bool crossing;
};

// Where across from its place a name moves from `was`, where it stood (`stood`), towards `to`: it glides, over to the
// other side of a band and on once it has begun, but a band that has come over where it stood pushes it aside at once,
// unless the bands give way: then it may stand under one, which fades, while it glides.
Glide glided(const engine::Rect& stood, float was, float to, bool wasCrossing, const std::vector<engine::Rect>& bands,
             bool bandsGiveWay, float dt) {
    const float moved = to - was;
    const auto crosses = [&](const engine::Rect& band) {
        const bool level = band.minY() < stood.maxY() && stood.minY() < band.maxY();
        return level && (stood.midX() < band.midX()) != (stood.midX() + moved < band.midX());
    };
    const bool crossing = wasCrossing || std::ranges::any_of(bands, crosses);
    if (moved == 0 || (!crossing && !bandsGiveWay && meetsAny(stood, bands)))
        return {to, false};
    const float reach = kNameGlide * dt;
    const float shift = was + std::clamp(moved, -reach, reach);
    return {shift, crossing && shift != to};
}

bool holds(const std::vector<std::uint64_t>& ids, std::uint64_t id) {
    return std::ranges::find(ids, id) != ids.end();
}

// Readies `placed` for the bars, the names and the numbers, which lie in the window's width or over their figures.
void resetAround(PlacedBoxes& placed, const std::vector<Name>& names, const std::vector<engine::Rect>& bars,
                 const std::vector<engine::Rect>& bands, const std::vector<engine::Rect>& controls, float width) {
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
    for (const engine::Rect& band : bands)
        widen(band);
    for (const engine::Rect& control : controls)
        widen(control);
    for (const auto& number : HurtLabelMgr::getInstance()->getActiveLabels())
        widen(number->getWorldBoundingBox());
    placed.reset(left, right, bottom == std::numeric_limits<float>::max() ? 0 : bottom);
}

// A number comes down no faster than this, in window pixels a second, once the one under it has shrunk or gone.
constexpr float kNumberFall = 120;
// Lanes beside a number's own, in its widths, for when its stack would rise out of the window or into the HUD.
constexpr float kLanes[] = {1, -1, 2, -2};
// Failing those, how far below where its rise has it a number may start looking for room, in its heights: under a
// HUD band that it has risen to, or under a tall figure's head at the top of the window.
constexpr float kDrops[] = {1, 2, 3};
constexpr float kDropLanes[] = {0, 1, -1, 2, -2};

struct Room {
    engine::Point shift; // in window pixels
    bool fits;
};

// Where a number finds room in the lane `across` pixels beside its own, moved within the window's width and up over
// its bottom edge: lifted just clear of what is placed, or, if it stood higher in that lane, come down by at most
// `fall`. It fits if it then lies within the window.
Room roomIn(const PlacedBoxes& placed, const engine::Rect& unshifted, float across, float lifted, float fall,
            engine::Size window) {
    engine::Rect box = unshifted.translated({across, 0});
    const float inside = intoWindow(box, window.width);
    box.x += inside;
    const float overBottom = std::max(0.0f, -box.minY());
    float lift = overBottom + placed.liftClear(box.translated({0, overBottom}));
    if (lift < lifted) {
        const float fallen = std::max(lift, lifted - fall);
        lift = fallen + placed.liftClear(box.translated({0, fallen}));
    }
    const engine::Rect room = box.translated({0, lift});
    return {{across + inside, lift},
            room.minY() >= 0 && room.maxY() <= window.height && room.minX() >= 0 && room.maxX() <= window.width};
}

// The newest keeps its place, or rises just clear of the names and the HUD's bands; each older one is pushed up over
// the newer, or into a lane beside when its own would rise out of the window. One that is lifted further than it now
// needs comes down gently, and only to where it meets nothing. One that fits nowhere is hidden for the rest of its
// short life, so that it does not come and go.
void arrangeNumbers(PlacedBoxes& placed, float dt) {
    const engine::Size window = engine::Director::instance().getWindowSize();
    const auto numbers = HurtLabelMgr::getInstance()->getActiveLabels();
    for (auto number = numbers.rbegin(); number != numbers.rend(); ++number) {
        HurtLabel& label = **number;
        if (!label.isRunning() || !label.isVisible() || !label.getParent())
            continue;
        const engine::Point perPixel = pointsPerPixel(*label.getParent());
        const engine::Point shifted{label.getShift().x / perPixel.x, label.getShift().y / perPixel.y};
        const engine::Rect unshifted = label.getWorldBoundingBox().translated(-shifted);
        Room room = roomIn(placed, unshifted, shifted.x, shifted.y, kNumberFall * dt, window);
        for (const float lane : kLanes) {
            if (room.fits)
                break;
            room = roomIn(placed, unshifted, lane * unshifted.width, 0, 0, window);
        }
        for (const float drop : kDrops) {
            for (const float lane : kDropLanes) {
                if (room.fits)
                    break;
                room = roomIn(placed, unshifted.translated({0, -drop * unshifted.height}), lane * unshifted.width, 0, 0,
                              window);
                room.shift.y -= drop * unshifted.height;
            }
        }
        if (!room.fits) {
            label.setVisible(false);
            continue;
        }
        label.setShift({room.shift.x * perPixel.x, room.shift.y * perPixel.y});
        placed.add(unshifted.translated(room.shift));
    }
}

} // namespace

namespace NameStack {

void arrange(float dt) {
    Arrangement& now = arrangement();
    collectBars(now.bars);
    collectNames(now.names);
    const float width = engine::Director::instance().getWindowSize().width;
    resetAround(now.placed, now.names, now.bars, now.hudBands, now.controls, width);
    for (const engine::Rect& bar : now.bars)
        now.placed.add(bar);
    // The lowest keep their places; among equals the one further left, then the older.
    std::ranges::sort(now.names, {}, [](const Name& name) {
        return std::tuple(name.home.y, name.home.x, name.entity->getObjectId());
    });
    now.shownNext.clear();
    now.crossingNext.clear();
    for (const Name& name : now.names) {
        engine::Rect box = name.home;
        const std::uint64_t id = name.entity->getObjectId();
        const float was = name.entity->getNameShift().x / name.pointsPerPixel.x;
        // A name new to the window takes its place at once.
        const bool known = std::ranges::binary_search(now.shown, id);
        const bool wasCrossing = holds(now.crossing, id);
        // True while the name glides over a band, under it on the way.
        // Within the window's width where it shows in part; its moves aside are reckoned from there.
        const float inWindow = keepInWindow(box, width);
        const auto asideOfBands = [&] {
            engine::Rect base = box;
            base.x = name.home.x + inWindow;
            const float to =
                inWindow + shiftAside(base, now.hudBands, now.bandsGiveWay, width, was - inWindow, box.x - base.x);
            const Glide glide = known ? glided(base.translated({was - inWindow, 0}), was, to, wasCrossing, now.hudBands,
                                               now.bandsGiveWay, dt)
                                      : Glide{to, false};
            box.x = name.home.x + glide.shift;
            return glide.crossing;
        };
        box.x += inWindow;
        const bool crossing = asideOfBands();
        box.y += now.placed.liftClear(box);
        // Stacked over another name it may have risen into the HUD: aside once more, and clear of the names there.
        if (!crossing && meetsAny(box, now.hudBands)) {
            asideOfBands();
            box.y += now.placed.liftClear(box);
        }
        if (crossing)
            now.crossingNext.push_back(id);
        now.shownNext.push_back(id);
        const engine::Point shift = box.origin() - name.home.origin();
        name.entity->setNameShift({shift.x * name.pointsPerPixel.x, shift.y * name.pointsPerPixel.y});
        now.placed.add(box);
    }
    std::ranges::sort(now.shownNext);
    std::swap(now.shown, now.shownNext);
    std::swap(now.crossing, now.crossingNext);
    for (const engine::Rect& band : now.hudBands)
        now.placed.add(band);
    for (const engine::Rect& control : now.controls)
        now.placed.add(control);
    arrangeNumbers(now.placed, dt);
}

int countArranged() {
    return static_cast<int>(arrangement().names.size());
}

void placeNumbers() {
    Arrangement& now = arrangement();
    collectBars(now.bars);
    collectNames(now.names);
    resetAround(now.placed, now.names, now.bars, now.hudBands, now.controls,
                engine::Director::instance().getWindowSize().width);
    for (const engine::Rect& bar : now.bars)
        now.placed.add(bar);
    for (const Name& name : now.names)
        now.placed.add(name.entity->getNameBox());
    for (const engine::Rect& band : now.hudBands)
        now.placed.add(band);
    for (const engine::Rect& control : now.controls)
        now.placed.add(control);
    arrangeNumbers(now.placed, 0);
}

void collectNameBoxes(std::vector<engine::Rect>& boxes) {
    std::vector<Name>& names = arrangement().names;
    collectNames(names);
    boxes.clear();
    for (const Name& name : names)
        boxes.push_back(name.entity->getNameBox());
}

void setHudBands(std::span<const engine::Rect> bands, std::span<const engine::Rect> controls, bool giveWay) {
    arrangement().hudBands.assign(bands.begin(), bands.end());
    arrangement().controls.assign(controls.begin(), controls.end());
    arrangement().bandsGiveWay = giveWay;
}

std::vector<engine::Rect> hudParts() {
    std::vector<engine::Rect> parts = arrangement().hudBands;
    parts.insert(parts.end(), arrangement().controls.begin(), arrangement().controls.end());
    return parts;
}

} // namespace NameStack
