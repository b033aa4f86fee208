#include "tests/support/FightCheck.h"

#include "app/Dialog.h"
#include "app/GameScene.h"
#include "app/ui/base/ContainerView.h"
#include "app/ui/base/View.h"
#include "app/ui/base/ViewGroup.h"
#include "app/ui/custom/SlicesView.h"
#include "battle/BattleWeapon.h"
#include "data/records/MonsterRecords.h"
#include "engine/scene/Director.h"
#include "game/battle/BattleHudIds.h"
#include "game/battle/ClearSight.h"
#include "game/battle/LandBattleUI.h"
#include "landbattle/HurtLabelMgr.h"
#include "landbattle/LandBattle.h"
#include "landbattle/entity/LandHero.h"
#include "landbattle/entity/LandItem.h"
#include "landbattle/entity/LandPet.h"
#include "landbattle/entity/LandProgress.h"
#include "landbattle/map/LandMap.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMap/LogicMap.h"
#include "scene/LandBattleScene.h"
#include "scene/ModuleBase.h"
#include "scene/ModuleManager.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/ScreenAreas.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <utility>

namespace {

using namespace BattleHud;
using screen_areas::shownArea;

// Pixels that an edge may stray, and the share of a line's height that is room above and below its letters.
constexpr float kEdgeSlack = 1.5f;
constexpr float kLineSlack = 0.2f;
// A part of the HUD drawn at least this opaque has not given way to what lies behind it.
constexpr std::uint8_t kOpaqueEnough = 230;
// What rounding may leave of a fade above its level.
constexpr float kOpacitySlack = 1;
// A floating number fainter than this has all but faded away.
constexpr float kNumberStillSeen = 32;

struct Seen {
    std::string what;
    engine::Rect box;
};

bool meets(const engine::Rect& a, const engine::Rect& b) {
    return a.overlaps(b, kEdgeSlack);
}

bool isWithin(const engine::Rect& box, const engine::Rect& outer) {
    return box.minX() >= outer.minX() - kEdgeSlack && box.maxX() <= outer.maxX() + kEdgeSlack &&
           box.minY() >= outer.minY() - kEdgeSlack && box.maxY() <= outer.maxY() + kEdgeSlack;
}

std::string placeOf(const engine::Rect& box) {
    return fmt::format("at ({:.0f}, {:.0f}) from the bottom left", box.midX(), box.midY());
}

// What the group fades of the node and its ancestors leave of its opacity.
float shownOpacity(const engine::Node& node) {
    float opacity = engine::kOpaque;
    for (const engine::Node* at = &node; at; at = at->getParent()) {
        opacity = opacity * static_cast<float>(at->getGroupOpacity()) / engine::kOpaque;
    }
    return opacity;
}

engine::Rect lettersOf(const engine::Rect& box) {
    const float room = box.height * kLineSlack;
    return {box.x + kEdgeSlack, box.y + room, std::max(0.0f, box.width - 2 * kEdgeSlack),
            std::max(0.0f, box.height - 2 * room)};
}

std::vector<Seen> namesOverHeads(const engine::Rect& screen) {
    std::vector<Seen> names;
    auto shown = screen_areas::entityNames();
    for (const LandItem* item : LogicEntityMgr::getSingleton()->items) {
        const engine::Label* name = item->getNameLabel();
        if (item->isRunning() && item->isVisible() && name && name->isVisible() && !name->getText().empty()) {
            shown.emplace_back(name->getText(), name->getWorldBoundingBox());
        }
    }
    for (auto& [text, box] : shown) {
        if (meets(box, screen)) {
            names.push_back({fmt::format("the name \"{}\"", text), lettersOf(box)});
        }
    }
    return names;
}

std::vector<Seen> headBars() {
    std::vector<Seen> bars;
    for (const LandMonster* monster : LogicEntityMgr::getSingleton()->monsters) {
        const LandProgress* progress = monster->getProgress();
        if (const engine::Rect bar = progress ? progress->getShownBox() : engine::Rect();
            monster->isRunning() && !bar.isEmpty()) {
            bars.push_back({fmt::format("the head bar of {}", monster->getEnemyRow().name), bar});
        }
    }
    return bars;
}

// The marks over heads as they are drawn now: a task mark, the stars of a dizzy head.
std::vector<Seen> headMarks() {
    std::vector<Seen> marks;
    const auto add = [&marks](const BattleEntity* entity, std::string_view whose) {
        if (!entity->isRunning() || !entity->isVisible())
            return;
        for (const BattleEntity::HeadMark& mark : entity->getHeadMarks()) {
            if (const engine::Rect box = screen_areas::shownArea(*mark.node); mark.node->isVisible() && !box.isEmpty())
                marks.push_back({fmt::format("the mark over the head of {}", whose), box});
        }
    };
    const LogicEntityMgr& world = *LogicEntityMgr::getSingleton();
    for (const LandMonster* monster : world.monsters)
        add(monster, monster->getEnemyRow().name);
    for (const LandNpc* npc : world.npcs)
        add(npc, npc->getNameLabel() ? npc->getNameLabel()->getText() : std::string("an NPC"));
    for (const LandPlayer* player : world.players)
        add(player, player->getName());
    return marks;
}

std::vector<Seen> drops() {
    std::vector<Seen> things;
    for (const LandItem* item : LogicEntityMgr::getSingleton()->items) {
        if (item->isRunning() && item->isVisible()) {
            things.push_back({fmt::format("the drop \"{}\"", item->getItemName()), shownArea(*item, false)});
        }
    }
    return things;
}

// A fighter's figure: its body and what it holds, without its name, its marks, its shadow, or the effects on it and of
// its blows, which sweep past it for a moment.
bool isBesideTheFigure(const engine::Node& node) {
    const auto isWeapon = [](const engine::Node* part) { return dynamic_cast<const BattleWeapon*>(part) != nullptr; };
    return !dynamic_cast<const LandEntity*>(&node) && !isWeapon(&node) && !isWeapon(node.getParent());
}

engine::Rect figureOf(const engine::Node& fighter) {
    return engine::drawnBoundsOf(fighter, {.leavesOut = isBesideTheFigure, .counts = screen_areas::isPictureOrText});
}

// Every fighter shown: heroes and teammates, pets, monsters, and the bodies of the fallen while they are still shown.
std::vector<Seen> fighters() {
    std::vector<Seen> things;
    const LogicEntityMgr& world = *LogicEntityMgr::getSingleton();
    for (const auto* monsters : {&world.monsters, &world.deadMonsters}) {
        for (const LandMonster* monster : *monsters) {
            if (monster->isRunning() && monster->isVisible()) {
                things.push_back({fmt::format("the monster {}", monster->getEnemyRow().name), figureOf(*monster)});
            }
        }
    }
    for (const LandPlayer* player : world.players) {
        if (player->isRunning() && player->isVisible()) {
            const engine::Label* name = player->getNameLabel();
            things.push_back({fmt::format("the hero {}", name ? name->getText() : ""), figureOf(*player)});
        }
    }
    for (const LandPet* pet : world.pets) {
        if (pet->isRunning() && pet->isVisible()) {
            things.push_back({"a pet", figureOf(*pet)});
        }
    }
    return things;
}

// This window's own hero, as she is drawn: the camera and her lane keep her whole in the window and clear of every
// control, wherever she stands on the map.
std::vector<Seen> ownHero() {
    const LandHero* hero = LogicHeroData::hero();
    if (!hero || !hero->isRunning() || !hero->isVisible())
        return {};
    const engine::Label* name = hero->getNameLabel();
    return {{fmt::format("the hero {}", name ? name->getText() : ""), figureOf(*hero)}};
}

// Where the window's edges stand in the land: at the map's start, at its end, or neither.
struct MapEnds {
    bool atStart = false;
    bool atEnd = false;
};

MapEnds mapEndsShown(float windowWidth) {
    const LandPlayer* hero = LogicHeroData::hero();
    const LandBattle* land = nullptr;
    for (const engine::Node* at = hero; at && !land; at = at->getParent()) {
        land = dynamic_cast<const LandBattle*>(at);
    }
    if (!land || !land->getLandMap()) {
        return {};
    }
    // A shake moves the world by a little.
    const float slack = 0.03f * windowWidth;
    const float start = land->convertToWorldSpace({}).x;
    const float end = land->convertToWorldSpace({LogicMap::getSingleton()->getMapSize().width, 0}).x;
    return {.atStart = std::abs(start) <= slack, .atEnd = std::abs(end - windowWidth) <= slack};
}

bool isInTheLand(const engine::Node& node) {
    for (const engine::Node* at = node.getParent(); at; at = at->getParent()) {
        if (dynamic_cast<const LandBattle*>(at))
            return true;
    }
    return false;
}

bool isUnder(const engine::Node& node, const engine::Node& root) {
    for (const engine::Node* at = &node; at; at = at->getParent()) {
        if (at == &root)
            return true;
    }
    return false;
}

std::string describe(const engine::Node& node) {
    for (const engine::Node* at = &node; at; at = at->getParent()) {
        if (dynamic_cast<const HurtLabel*>(at))
            return "a floating number";
        if (const auto* entity = dynamic_cast<const BattleEntity*>(at); entity && entity->getNameLabel())
            return fmt::format("the figure of \"{}\"", entity->getNameLabel()->getText());
    }
    return "an effect";
}

// The floating numbers still to be seen, each as the letters of its digits and of its picture ("Critical!", "Miss").
std::vector<Seen> floatingNumbers() {
    std::vector<Seen> numbers;
    for (const auto& number : HurtLabelMgr::getInstance()->getActiveLabels()) {
        if (!number->isRunning() || !number->isVisible())
            continue;
        const std::string what = number->getText().empty()
                                     ? std::string("a floating word")
                                     : fmt::format("the floating number \"{}\"", number->getText());
        for (const auto& part : number->getChildren()) {
            const auto* drawn = dynamic_cast<const engine::DrawnNode*>(part.get());
            if (!drawn || !drawn->isVisible() || drawn->getOpacity() * shownOpacity(*drawn) / 255 < kNumberStillSeen)
                continue;
            const auto* picture = dynamic_cast<const engine::Sprite*>(drawn);
            if (picture && !picture->getFrame())
                continue;
            const engine::Rect box = picture ? picture->getTransformToWorld().apply(picture->getDrawnBox())
                                             : lettersOf(drawn->getWorldBoundingBox());
            if (!box.isEmpty())
                numbers.push_back({picture ? what + "'s picture" : what, box});
        }
    }
    return numbers;
}

// Floating numbers drawn into each other or cut by the edge of the screen.
std::vector<std::string> numbersUnread(const engine::Rect& screen) {
    std::vector<std::string> faults;
    const std::vector<Seen> numbers = floatingNumbers();
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const engine::Rect& box = numbers[i].box;
        if (meets(box, screen) && !isWithin(box, screen))
            faults.push_back(fmt::format("{} is cut by the edge of the screen {}", numbers[i].what, placeOf(box)));
        for (std::size_t j = i + 1; j < numbers.size(); ++j) {
            if (meets(box, numbers[j].box))
                faults.push_back(fmt::format("{} and {} are drawn into each other {}", numbers[i].what, numbers[j].what,
                                             placeOf(box.intersection(numbers[j].box))));
        }
    }
    return faults;
}

// What, of all that is drawn over the land, may not lie on a name over a head: the HUD while the land is in sight, and
// windows that leave it in sight (a gain's burst, a short show) while they are open. A node under neither is left
// alone, as are the HUD's parts that have faded to let the land through.
struct Overlays {
    const engine::Node* hud = nullptr;
    // The low-health tint: it pulses over the whole screen, and the land, names and all, reads through it.
    const engine::Node* tint = nullptr;
    bool windows = false;
    // The open dialog's box: a name under it is hidden by it, whatever lies between.
    engine::Rect dialog;
};

// The victory's freeze frames are a picture of the land itself, its names among it.
bool isExempt(ModuleID id) {
    return id == MODULE_EFFCET_GAMEWIN;
}

// The window, on any of the window layers, that draws the node; 0 for none.
int windowOf(const engine::Node& node) {
    ModuleManager& windows = *ModuleManager::getSingleton();
    for (int id = 1; id <= MODULE_SHOW_STAR; ++id) {
        ModuleBase* module = windows.findModule(static_cast<ModuleID>(id));
        if (const View* view = module && module->isAlive() ? module->getModuleView() : nullptr;
            view && isUnder(node, *view->getNode()))
            return id;
    }
    return 0;
}

const char* overlayOver(const engine::Node& node, const Overlays& overlays) {
    const auto* drawn = dynamic_cast<const engine::DrawnNode*>(&node);
    if (!drawn || drawn->getOpacity() * shownOpacity(*drawn) / engine::kOpaque < kOpaqueEnough)
        return nullptr;
    const auto* sprite = dynamic_cast<const engine::Sprite*>(drawn);
    if (sprite && !sprite->getFrame())
        return nullptr;
    if (const int window = windowOf(node); window != 0)
        return overlays.windows && !isExempt(static_cast<ModuleID>(window)) ? "a window's" : nullptr;
    if (overlays.tint && isUnder(node, *overlays.tint))
        return nullptr;
    return overlays.hud && isUnder(node, *overlays.hud) ? "the HUD's" : nullptr;
}

std::string pictureOrText(const engine::Node& node) {
    if (const auto* label = dynamic_cast<const engine::Label*>(&node))
        return fmt::format("text \"{:.20}\"", label->getText());
    return "picture";
}

// The names over heads, each with what of the land, the HUD or a window lying open over the land is drawn over its
// letters later in the frame, and the floating numbers that lie on a name wherever they are drawn.
std::vector<std::string> namesCovered(const engine::Rect& screen, const Overlays& overlays) {
    std::vector<const engine::Node*> order;
    {
        const engine::Node::DrawWitness witness([&order](const engine::Node& node) { order.push_back(&node); });
        engine::Director::instance().drawFrame();
    }
    std::vector<std::string> faults;
    for (std::size_t at = 0; at < order.size(); ++at) {
        const auto* name = dynamic_cast<const engine::Label*>(order[at]);
        const auto* entity = name ? dynamic_cast<const BattleEntity*>(name->getParent()) : nullptr;
        if (!entity || dynamic_cast<const HurtLabel*>(name->getParent()) || name->getText().empty() ||
            !isInTheLand(*name))
            continue;
        const engine::Rect letters = lettersOf(name->getWorldBoundingBox());
        if (!meets(letters, screen) || (!overlays.dialog.isEmpty() && isWithin(letters, overlays.dialog)))
            continue;
        // Only a name over a head keeps clear of the HUD and the windows; a figure's other texts, such as the guide's
        // captions, stay where they are put.
        const bool overHead = entity->getNameLabel() == name;
        for (std::size_t later = at + 1; later < order.size(); ++later) {
            const auto* drawn = dynamic_cast<const engine::DrawnNode*>(order[later]);
            if (!drawn || drawn->getOpacity() == 0 || isUnder(*drawn, *name))
                continue;
            const char* overlay = isInTheLand(*drawn) || !overHead ? nullptr : overlayOver(*drawn, overlays);
            if (!isInTheLand(*drawn) && !overlay)
                continue;
            const auto* sprite = dynamic_cast<const engine::Sprite*>(drawn);
            const engine::Rect box =
                sprite ? sprite->getTransformToWorld().apply(sprite->getDrawnBox()) : drawn->getWorldBoundingBox();
            if (!meets(box, letters))
                continue;
            const std::string what = overlay ? fmt::format("{} {}", overlay, pictureOrText(*drawn)) : describe(*drawn);
            faults.push_back(fmt::format("{} is drawn over the name \"{}\" {}", what, name->getText(),
                                         placeOf(box.intersection(letters))));
        }
        for (const auto& number : HurtLabelMgr::getInstance()->getActiveLabels()) {
            if (number->isRunning() && number->isVisible() && meets(number->getWorldBoundingBox(), letters))
                faults.push_back(fmt::format("the floating number \"{}\" lies on the name \"{}\" {}", number->getText(),
                                             name->getText(), placeOf(letters)));
        }
    }
    return faults;
}

class FightReader {
public:
    FightReader(const Views& hud, engine::Size screen, std::function<bool(int)> givingWay)
        : m_hud(hud), m_screen({}, screen), m_givingWay(std::move(givingWay)) {}

    std::vector<std::string> faults(bool landInSight, const Overlays& overlays) {
        checkNames();
        for (std::string& fault : namesCovered(m_screen, overlays))
            m_faults.push_back(std::move(fault));
        if (landInSight) {
            for (std::string& fault : numbersUnread(m_screen))
                m_faults.push_back(std::move(fault));
        }
        if (m_hud.root()) {
            checkBanners();
            checkControls();
            checkNumbersOverHud();
        }
        return std::move(m_faults);
    }

private:
    void checkNames() {
        const std::vector<Seen> names = namesOverHeads(m_screen);
        for (const Seen& mark : headMarks()) {
            for (const Seen& name : names) {
                if (meets(mark.box, name.box))
                    m_faults.push_back(fmt::format("{} lies on {} {}", mark.what, name.what,
                                                   placeOf(mark.box.intersection(name.box))));
            }
        }
        for (std::size_t i = 0; i < names.size(); ++i) {
            for (std::size_t j = i + 1; j < names.size(); ++j) {
                if (meets(names[i].box, names[j].box))
                    m_faults.push_back(fmt::format("{} and {} over heads are drawn into each other {}", names[i].what,
                                                   names[j].what, placeOf(names[i].box.intersection(names[j].box))));
            }
        }
    }

    // Views of the HUD that are on the screen and drawn opaque, with what they cover.
    std::vector<Seen> opaqueParts(std::initializer_list<int> ids, std::string_view kind) const {
        std::vector<Seen> parts;
        for (const int id : ids) {
            View* view = m_hud.find(id);
            if (!HeadlessGame::isShown(view) || shownOpacity(*view->getNode()) < kOpaqueEnough)
                continue;
            const auto* banner = dynamic_cast<const SlicesView*>(view);
            const engine::Rect box = banner ? screen_areas::bannerArea(*banner) : shownArea(*view->getNode());
            if (!box.intersection(m_screen).isEmpty())
                parts.push_back({fmt::format("the {} {}", kind, id), box.intersection(m_screen)});
        }
        return parts;
    }

    std::vector<Seen> hudBars() const {
        std::vector<Seen> bars;
        for (const int id : {+kHpBar, +kMpBar, +kBossBar, kFirstTeammate + 2, kSecondTeammate + 2}) {
            if (View* bar = m_hud.find(id); HeadlessGame::isShown(bar))
                bars.push_back({fmt::format("the bar {}", id), bar->getNode()->getWorldBoundingBox()});
        }
        return bars;
    }

    void checkBanners() {
        std::vector<Seen> covered = headBars();
        for (Seen& bar : hudBars())
            covered.push_back(std::move(bar));
        for (Seen& name : namesOverHeads(m_screen))
            covered.push_back(std::move(name));
        // The combo's background stands for the combo, whose parts share one holder.
        const auto banners = opaqueParts(
            {kComboBackground, kBossWarning, kAutoFightBand, kTeamTip, kTowerBanner, kTowerFloor}, "banner");
        for (const Seen& banner : banners) {
            for (const Seen& under : covered) {
                if (meets(banner.box, under.box))
                    m_faults.push_back(fmt::format("{} lies over {} {}", banner.what, under.what,
                                                   placeOf(banner.box.intersection(under.box))));
            }
        }
    }

    // Views of the HUD that are on the screen, faded or not, with what they cover.
    std::vector<Seen> shownParts(std::initializer_list<int> ids) const {
        std::vector<Seen> parts;
        for (const int id : ids) {
            View* view = m_hud.find(id);
            if (!HeadlessGame::isShown(view))
                continue;
            if (const engine::Rect box = shownArea(*view->getNode()).intersection(m_screen); !box.isEmpty())
                parts.push_back({fmt::format("the button {}", id), box});
        }
        return parts;
    }

    void expectClear(const std::vector<Seen>& controls, const std::vector<Seen>& things) {
        for (const Seen& control : controls) {
            for (const Seen& thing : things) {
                if (meets(control.box, thing.box))
                    m_faults.push_back(fmt::format("{} is under {} {}", thing.what, control.what,
                                                   placeOf(control.box.intersection(thing.box))));
            }
        }
    }

    // Whatever lies across the window's left or right edge, of what shows in it.
    void expectInside(const std::vector<Seen>& things, bool left, bool right) {
        for (const Seen& thing : things) {
            if (thing.box.intersection(m_screen).isEmpty())
                continue;
            const bool cut = (left && thing.box.minX() < m_screen.minX() - kEdgeSlack) ||
                             (right && thing.box.maxX() > m_screen.maxX() + kEdgeSlack);
            if (cut)
                m_faults.push_back(fmt::format("{} is cut by the window's edge {}", thing.what, placeOf(thing.box)));
        }
    }

    // Whether the control is drawn faded for what lies behind it, or has begun to fade for it: a fade takes a moment.
    bool givesWay(int id) const {
        const View* view = m_hud.find(id);
        return shownOpacity(*view->getNode()) <= ClearSight::kFadedControl + kOpacitySlack ||
               (m_givingWay && m_givingWay(id));
    }

    void checkControls() {
        static constexpr std::initializer_list<int> kControls = {kJoystick, kAttack, kSkill1, kSkill2,
                                                                 kSkill3,   kSkill4, kPotion};
        std::vector<Seen> things = headBars();
        for (Seen& drop : drops())
            things.push_back(std::move(drop));
        expectClear(opaqueParts(kControls, "opaque button"), things);

        // A fighter behind a control, wherever the camera is, is seen through it: the control is faded.
        const std::vector<Seen> standing = fighters();
        for (const int id : kControls) {
            if (const std::vector<Seen> control = shownParts({id}); !control.empty() && !givesWay(id)) {
                for (const Seen& fighter : standing) {
                    if (meets(control.front().box, fighter.box))
                        m_faults.push_back(fmt::format("{} is under {}, drawn at {:.0f} of {}, {}", fighter.what,
                                                       control.front().what, shownOpacity(*m_hud.find(id)->getNode()),
                                                       engine::kOpaque, placeOf(control.front().box)));
                }
            }
        }

        // Wherever the camera is, a drop shows whole, clear of every control, faded or not, and inside the window. At
        // an end of the map the camera stops, and a fighter there keeps clear of that corner's controls and inside
        // the window too.
        const std::vector<Seen> controls =
            shownParts({kJoystick, kAttack, kSkill1, kSkill2, kSkill3, kSkill4, kPotion});
        const std::vector<Seen> loot = drops();
        expectClear(controls, loot);
        expectInside(loot, true, true);
        const MapEnds ends = mapEndsShown(m_screen.width);
        std::vector<Seen> corner;
        // The potion stands nearer the middle, where it gives way to the hero wherever the camera is.
        for (const Seen& control : controls) {
            const bool onLeft = control.box.midX() < m_screen.midX();
            if (control.what != fmt::format("the button {}", static_cast<int>(kPotion)) &&
                ((onLeft && ends.atStart) || (!onLeft && ends.atEnd)))
                corner.push_back(control);
        }
        expectClear(corner, standing);
        expectInside(standing, ends.atStart, ends.atEnd);
        // A faded control is not enough for this window's own hero: the camera keeps her beside every control and
        // inside the window wherever it is.
        const std::vector<Seen> she = ownHero();
        expectClear(controls, she);
        expectInside(she, true, true);

        // A drop's name that shows is read whole, wherever the camera is.
        std::vector<Seen> names;
        for (const LandItem* item : LogicEntityMgr::getSingleton()->items) {
            const engine::Label* name = item->getNameLabel();
            if (item->isRunning() && item->isVisible() && name && name->isVisible() && !name->getText().empty())
                names.push_back(
                    {fmt::format("the name \"{}\"", name->getText()), lettersOf(name->getWorldBoundingBox())});
        }
        expectInside(names, true, true);
        expectClear(controls, names);
    }

    // The parts of the HUD that a player reads or presses through a fight, however faded: a number over them muddles
    // both.
    std::vector<Seen> readings() const {
        std::vector<Seen> parts;
        const auto add = [&](std::string_view what, const View* view) {
            if (!HeadlessGame::isShown(view))
                return;
            if (const engine::Rect box = shownArea(*view->getNode()).intersection(m_screen); !box.isEmpty())
                parts.push_back({std::string(what), box});
        };
        const auto holder = [this](int id) -> const View* {
            const View* view = m_hud.find(id);
            return view ? dynamic_cast<const View*>(view->getParent()) : nullptr;
        };
        add("the combo", holder(kComboBackground));
        add("the hero's card", holder(kFace));
        add("the hero's buffs", m_hud.find(kHeroBuffs));
        add("the tasks", holder(kFirstTask));
        add("the boss bar", m_hud.find(kBossPanel));
        add("the boss's buffs", m_hud.find(kBossBuffs));
        add("the first teammate's card", m_hud.find(kFirstTeammate));
        add("the second teammate's card", m_hud.find(kSecondTeammate));
        add("the time left", m_hud.find(kTimeLeft));
        add("the time added", m_hud.find(kTimeAdded));
        add("the hint of the automatic fight", m_hud.find(kAutoFightBand));
        add("the hint of the automatic fight", m_hud.find(kAutoFightHint));
        add("the teammates awaited", m_hud.find(kTeamTip));
        for (const int button :
             {+kSettings, +kLeave, +kSpareButton, +kPauseAndLeave, +kAutoFight, +kAutoFightLabel, +kAutoAttackOn,
              +kAutoAttackOff, +kJoystick, +kAttack, +kSkill1, +kSkill2, +kSkill3, +kSkill4, +kPotion})
            add(fmt::format("the button {}", button), m_hud.find(button));
        return parts;
    }

    void checkNumbersOverHud() {
        const std::vector<Seen> numbers = floatingNumbers();
        for (const Seen& part : readings()) {
            for (const Seen& number : numbers) {
                if (meets(part.box, number.box))
                    m_faults.push_back(fmt::format("{} lies over {} {}", number.what, part.what,
                                                   placeOf(part.box.intersection(number.box))));
            }
        }
    }

    Views m_hud;
    engine::Rect m_screen;
    // Whether the HUD fades a view for the land behind it; empty where it fades none.
    std::function<bool(int)> m_givingWay;
    std::vector<std::string> m_faults;
};

// Windows without a shade that draw over less than half the screen are shown over the land, which is still read; a
// larger one is a screen of its own.
bool leavesTheLandInSight(engine::Size screen) {
    engine::Rect drawn;
    ModuleManager& windows = *ModuleManager::getSingleton();
    for (int id = 1; id <= MODULE_SHOW_STAR; ++id) {
        ModuleBase* module = windows.findModule(static_cast<ModuleID>(id));
        if (const View* view = module && module->isAlive() ? module->getModuleView() : nullptr)
            drawn = drawn.united(engine::drawnBoundsOf(*view->getNode(), {.counts = engine::isSeen}));
    }
    return drawn.width * drawn.height < screen.width * screen.height / 2;
}

} // namespace

std::vector<std::string> findFightFaults(const GameScene& scene, engine::Size screen) {
    // Names are stacked in the world whatever lies over it; the HUD is read only while nothing does.
    const bool windowOpen = !ModuleManager::getSingleton()->getContainer()->getChildren().empty();
    const bool landInSight = !windowOpen && !scene.getTopDialog();
    View* hud = landInSight && scene.getUIRoot() ? scene.getUIRoot()->getRoot() : nullptr;
    // Only the battle HUD has a combo.
    const bool battleHud = hud && Views(hud).find(kComboBackground);
    // The HUD lies over names whatever is open over both, but for the victory's freeze frames, which show the land
    // itself; a window lies over them only while it leaves the land in sight.
    Overlays overlays;
    const ModuleBase* victory = ModuleManager::getSingleton()->findModule(MODULE_EFFCET_GAMEWIN);
    if (const ContainerView* root = scene.getUIRoot(); root && root->getRoot() && !(victory && victory->isAlive()))
        overlays.hud = root->getRoot()->getNode();
    if (const View* tint = hud ? Views(hud).find(kLowHealth) : nullptr)
        overlays.tint = tint->getNode();
    if (const Dialog* dialog = scene.getTopDialog(); dialog && dialog->getContent())
        overlays.dialog = engine::drawnBoundsOf(*dialog->getContent()->getNode(), {.counts = engine::isSeen});
    overlays.windows = windowOpen && !ModuleManager::getSingleton()->coversScene() && !scene.getTopDialog() &&
                       leavesTheLandInSight(screen);
    std::function<bool(int)> givingWay;
    if (const auto* fight = dynamic_cast<const LandBattleScene*>(&scene); fight && fight->getHud()) {
        const LandBattleUI* battleUi = fight->getHud();
        givingWay = [battleUi](int id) { return battleUi->isGivingWay(id); };
    }
    return FightReader(Views(battleHud ? hud : nullptr), screen, std::move(givingWay)).faults(landInSight, overlays);
}
