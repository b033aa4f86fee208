/*
 * Compares the boxes of what stands in the lane with the boxes of the HUD parts, and fades the
 * parts that overlap. The constructor groups HUD nodes into parts, and a part's kind decides which
 * boxes it gives way to and how faint it gets. update() takes one snapshot of the lane, tests each
 * part against it, moves the part's opacity one step towards its goal and writes it to the part's
 * nodes. The parts hold plain node pointers taken at construction, so update() may run only while
 * those nodes exist.
 */
#include "game/battle/ClearSight.h"

#include "app/ui/base/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/battle/BattleHudIds.h"
#include "landbattle/HurtLabelMgr.h"
#include "landbattle/LandShadow.h"
#include "landbattle/entity/LandItem.h"
#include "landbattle/entity/LandMonster.h"
#include "landbattle/entity/LandPet.h"
#include "landbattle/entity/LandPlayer.h"
#include "landbattle/entity/LandProgress.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicGuide/LogicGuide.h"

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace BattleHud;

namespace {

constexpr float kFadeSeconds = 0.15f;
// A banner waits this long over a clear lane before it comes back, so that passing numbers do not make it flicker.
constexpr float kBannerHoldSeconds = 0.4f;

bool isOnTheGround(const engine::Node& node) {
    return dynamic_cast<const LandShadow*>(&node) != nullptr;
}

// The window's box around what a subtree draws: its pictures without their transparent margins, its texts and bars.
// A figure's shadow and the ring at its feet lie on the ground, where nothing is to be seen.
engine::Rect seenArea(const engine::Node& node) {
    return engine::drawnBoundsOf(node, {.leavesOut = isOnTheGround, .counts = engine::isSeen});
}

// An entity that is hidden or not in the running scene covers nothing, and a HUD part must not
// fade for it.
bool inLane(const engine::Node& entity) {
    return entity.isRunning() && entity.isVisible();
}

struct Lane {
    std::vector<engine::Rect> things;  // fighters and drops, with all they carry
    std::vector<engine::Rect> marks;   // head bars and names
    std::vector<engine::Rect> numbers; // floating numbers
};

void addMarksOf(const BattleEntity& entity, Lane& lane) {
    if (const engine::Label* name = entity.getNameLabel(); name && name->isVisible() && !name->getText().empty()) {
        lane.marks.push_back(entity.getNameBox());
    }
}

// Builds the snapshot anew on each call, so no entity pointer is kept from one frame to the next.
// Monsters add their head bar to the marks besides the name that the other kinds have too.
Lane lookAtTheLane() {
    const LogicEntityMgr& world = *LogicEntityMgr::getSingleton();
    Lane lane;
    // A fallen monster's body is shown until it has sunk away.
    for (const auto* monsters : {&world.monsters, &world.deadMonsters}) {
        for (LandMonster* monster : *monsters) {
            if (inLane(*monster)) {
                lane.things.push_back(seenArea(*monster));
                addMarksOf(*monster, lane);
                if (const LandProgress* bar = monster->getProgress()) {
                    lane.marks.push_back(bar->getShownBox());
                }
            }
        }
    }
    for (LandPlayer* player : world.players) {
        if (inLane(*player)) {
            lane.things.push_back(seenArea(*player));
            addMarksOf(*player, lane);
        }
    }
    for (LandPet* pet : world.pets) {
        if (inLane(*pet)) {
            lane.things.push_back(seenArea(*pet));
            addMarksOf(*pet, lane);
        }
    }
    for (LandItem* item : world.items) {
        if (inLane(*item)) {
            lane.things.push_back(seenArea(*item));
            addMarksOf(*item, lane);
        }
    }
    for (const auto& label : HurtLabelMgr::getInstance()->getActiveLabels()) {
        if (label->isRunning()) {
            lane.numbers.push_back(seenArea(*label));
        }
    }
    // Something that draws nothing gives an empty box. Those go out here, once, so that the
    // overlap tests meet real areas alone.
    const auto empty = [](const engine::Rect& box) { return box.isEmpty(); };
    std::erase_if(lane.things, empty);
    std::erase_if(lane.marks, empty);
    std::erase_if(lane.numbers, empty);
    return lane;
}

bool meetsAny(const engine::Rect& box, const std::vector<engine::Rect>& others) {
    return std::ranges::any_of(others, [&box](const engine::Rect& other) { return box.overlaps(other); });
}

} // namespace

ClearSight::ClearSight(Views hud) : Views(hud) {
    // Each of these is a part of its own, so one skill button can fade while its neighbour stays
    // whole.
    for (const int control : {kAttack, kSkill1, kSkill2, kSkill3, kSkill4, kJoystick}) {
        addPart({nodeOf(control)}, Kind::Control);
    }
    // The potion's count and the combo's parts share a holder with nothing else in it.
    addPart({nodeOf(kPotion), nodeOf(kPotionFrame), holderOf(kPotionCount)}, Kind::Control);
    addPart({holderOf(kComboBackground)}, Kind::KeptClear);
    addPart({nodeOf(kBossWarning)}, Kind::Banner);
    addPart({nodeOf(kAutoFightBand), nodeOf(kAutoFightHint), nodeOf(kAutoFightBlinker)}, Kind::KeptClear);
    addPart({nodeOf(kTeamTip)}, Kind::KeptClear);
    addPart({nodeOf(kTowerBanner)}, Kind::Banner);
    addPart({nodeOf(kTowerFloor)}, Kind::Banner);
}

engine::Node* ClearSight::nodeOf(int id) const {
    const View* view = get(id);
    return view ? view->getNode() : nullptr;
}

engine::Node* ClearSight::holderOf(int id) const {
    engine::Node* node = nodeOf(id);
    return node && node->getParent() ? node->getParent() : node;
}

void ClearSight::addPart(std::initializer_list<engine::Node*> nodes, Kind kind) {
    // Banner and KeptClear share the fainter value; the two kinds differ in update(), where
    // floating numbers count against a Banner alone.
    Part part{.faded = kind == Kind::Control ? kFadedControl : kFadedBanner, .kind = kind};
    std::ranges::copy_if(nodes, std::back_inserter(part.nodes), [](const engine::Node* node) { return node; });
    if (!part.nodes.empty()) {
        m_parts.push_back(std::move(part));
    }
}

// Compares node identity with what addPart() was given. Where a holder was given, a node inside it
// is not found and the answer is false.
bool ClearSight::isGivingWay(const engine::Node& node) const {
    return std::ranges::any_of(m_parts, [&node](const Part& part) {
        return part.givingWay && std::ranges::find(part.nodes, &node) != part.nodes.end();
    });
}

void ClearSight::update(float dt) {
    const Lane lane = lookAtTheLane();
    const bool guideShown = LogicGuide::getSingleton()->isBlockingInput();
    const engine::Rect window({}, engine::Director::instance().getWindowSize());
    constexpr float kSpeed = 255 / kFadeSeconds;
    for (Part& part : m_parts) {
        // The nodes of a part are judged by their joint box, cut to the window, so a part that has
        // slid off the screen ends up empty and hides nothing.
        engine::Rect box;
        for (engine::Node* node : part.nodes) {
            box = box.united(seenArea(*node).intersection(window));
        }
        const bool banner = part.kind != Kind::Control;
        const bool hides = !box.isEmpty() && (meetsAny(box, banner ? lane.marks : lane.things) ||
                                              (part.kind == Kind::Banner && meetsAny(box, lane.numbers)));
        // Seconds since the last overlap; a single overlapping frame starts the count again.
        part.clearFor = hides ? 0 : part.clearFor + dt;
        // A control follows the overlap at once, unless a guide's step is up. A banner that is
        // below full opacity keeps fading until it has been clear for 0.4 s. The opacity test
        // matters at the start: clearFor is then still under 0.4, and without it a banner that
        // nothing had touched would fade.
        const bool fade =
            banner ? hides || (part.clearFor < kBannerHoldSeconds && part.opacity < 255) : hides && !guideShown;
        part.givingWay = fade;
        const float goal = fade ? part.faded : 255;
        // Moves at 1700 a second and stops at the goal. With a dt of 0.016 a step is 27.2, so a
        // control goes from 255 to 227.8 and reaches 90 on the seventh step. An overlap that ends
        // halfway turns the fade round from where it is, without a jump.
        part.opacity = goal < part.opacity ? std::max(goal, part.opacity - kSpeed * dt)
                                           : std::min(goal, part.opacity + kSpeed * dt);
        for (engine::Node* node : part.nodes) {
            // Rounded only for the node; the part keeps the fraction, so that small steps are not
            // lost.
            node->setGroupOpacity(static_cast<std::uint8_t>(std::lround(part.opacity)));
        }
    }
}
