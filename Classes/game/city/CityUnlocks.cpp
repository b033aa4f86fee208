/*
 * Stages an unlock in two steps that share m_changes. The toggle event has CitySlots compute the
 * new placement, stores what moves and shows the dialog, while the buttons keep their old look.
 * The confirmation starts the icon's flight, and the displaced icons slide either at once or, if
 * the new slot lies in a folded menu, when the menu has opened. The end of the flight has
 * CitySlots show the new placement, plays a burst and moves the guide on.
 */
#include "game/city/CityUnlocks.h"

#include "app/DisplayManager.h"
#include "app/GameScene.h"
#include "app/ui/custom/SkillUpdateView.h"
#include "app/ui/widget/ImageView.h"
#include "app/ui/widget/NodeHostView.h"
#include "data/records/GuideRecords.h"
#include "engine/action/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "game/city/CitySlots.h"
#include "game/city/CityViews.h"
#include "game/city/ModuleToggle.h"
#include "logic/logicGuide/LogicBeginner.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicHero/LogicHeroData.h"
#include "scene/ModuleManager.h"

#include <utility>

using namespace engine;
using namespace NS_Toggle;

namespace {

constexpr int kFlightTag = 1;
constexpr float kLargeScale = 1.5f;
constexpr float kSmallScale = 0.7f;
constexpr float kReboundScale = 1.2f;
constexpr float kHoverSeconds = 0.5f;
constexpr float kFlightSeconds = 0.4f;
constexpr float kFlightEaseRate = 2.5f;
constexpr float kBounceSeconds = 0.1f;

constexpr float kMoveSeconds = 0.5f;
// Slide and linger take 1.7 seconds, the flight 1.4: 0.5 of hovering, 0.4 of travel and 0.5 of
// bounce. A shorter linger could leave a gap before the real button appears.
constexpr float kLingerSeconds = 1.2f;
// Must exceed the 1.4 seconds of the flight: showMarks resets the slot on landing, which would
// wipe a highlight set earlier.
constexpr float kFollowUpSeconds = 2;

ActionPtr bounce() {
    return sequence(scaleTo(kBounceSeconds, kLargeScale), scaleTo(kBounceSeconds, kSmallScale),
                    scaleTo(kBounceSeconds, kReboundScale), scaleTo(kBounceSeconds, 1), delay(kBounceSeconds));
}

// Holds the node on its course at every step, since a layout pass would put it back.
ActionPtr travel(float seconds, Point from, Point to) {
    // The points are captured by value because the action runs after this call has returned. From
    // x 100 to 300, t = 0.25 gives 150; an easing that takes t past 1 carries the node beyond its
    // end and back.
    return tween(seconds, [=](Node& node, float t) { node.setPosition(from + (to - from) * t); });
}

ActionPtr stayAt(Point position, ActionPtr meanwhile) {
    // Read before the move: function arguments have no fixed order of evaluation, so `meanwhile`
    // might already be empty.
    const float seconds = meanwhile->getDuration();
    return spawn(std::move(meanwhile), travel(seconds, position, position));
}

// The windows of these features then point at what to do there first.
void markGuidedUnlock(ModuleID module) {
    LogicBeginner* hints = LogicBeginner::getSingleton();
    if (module == MODULE_BACKPACK) {
        hints->backpackUnlockHint = true;
    } else if (module == MODULE_SKILL) {
        hints->skillUnlockHint = true;
    }
}

} // namespace

CityUnlocks::CityUnlocks(GameScene& scene, Views views, AnimController& menu, CitySlots& slots)
    : Views(views), m_scene(scene), m_menu(menu), m_slots(slots) {
    if (View* flyer = get(city::kUnlockFlyer)) {
        // Remembered once in world coordinates, because each flight leaves the flyer at its target
        // and the next has to start from here again.
        m_flyerHome = flyer->convertToWorldSpace();
        flyer->setVisible(false, false);
    }
    LogicModuleToggle* toggle = LogicModuleToggle::getSingleton();
    subscribe(toggle, LogicModuleToggle::kUnlocked, {&CityUnlocks::onEventModuleToggle, this});
    subscribe(toggle, LogicModuleToggle::kUnlockConfirmed, {&CityUnlocks::onEventPlayEffect, this});
    subscribe(toggle, LogicModuleToggle::kFirstGemGained, [this] { (new GemToggle(&m_scene))->show(); });
}

void CityUnlocks::onEventModuleToggle(const ToggleDialogEventArgs& event) {
    // A VIP gets neither dialog nor new marks for such a row, so the slots stay as they are.
    if (event.row->flag == UnlockFlag::SilentForVip && LogicHeroData::getSingleton()->getActivateViplv() > 0) {
        return;
    }
    m_changes = m_slots.makeSlotMark();
    (new ModuleToggle(&m_scene, *event.row))->show();
}

void CityUnlocks::onEventPlayEffect(const ModuleToggleEventArgs& event) {
    // The view comes from the new mark, although the slot does not show the feature yet.
    const View* slot = m_slots.getSlot(event.module);
    if (!slot) {
        return;
    }
    dressFlyer(event.icon);
    fly(*slot);
    if (event.guided) {
        markGuidedUnlock(event.module);
        // Takes the module by value, as the event is gone when the two seconds are over.
        after(kFollowUpSeconds, [this, module = event.module] { playModuleToggleEnd(module); });
    }
    if (LogicModuleToggle::isSlotAtRightTop(event.module) || m_menu.isExpanded()) {
        playSoltChange();
    } else {
        // Set before the menu starts, so that onMenuExpanded finds it however soon the menu
        // reports back.
        m_waitingForMenu = true;
        m_slots.clearHighlight(city::kMenuSwitch);
        m_menu.expand();
    }
}

void CityUnlocks::onMenuExpanded() {
    // The menu reports every expansion, also those by a tap or by the guide. Only the one that an
    // unlock waits for plays the changes, and only once.
    if (std::exchange(m_waitingForMenu, false)) {
        playSoltChange();
    }
}

void CityUnlocks::dressFlyer(const std::string& icon) {
    if (!icon.empty()) {
        setImage(city::kUnlockIcon, icon);
    }
    auto* host = get<NodeHostView>(city::kUnlockSparks);
    const auto sparks = ParticleSystem::fromFile("particle/xiaojili_fx.plist");
    if (host && sparks) {
        sparks->setPosition(Size{host->getWidth(), host->getHeight()}.center() / displayScale());
        host->setContent(sparks);
    }
}

void CityUnlocks::fly(const View& slot) {
    View* flyer = get(city::kUnlockFlyer);
    if (!flyer) {
        return;
    }
    const Point home = flyer->convertToNodeSpace(m_flyerHome);
    // The resting position is asked for because the flight starts before the menu is told to
    // expand, while the slot may still be folded away.
    const Point target = flyer->convertToNodeSpace(m_menu.getRestingPosition(slot));
    // A flight still under way is stopped, so two actions do not pull at the flyer and the earlier
    // playEffectEnd does not run.
    flyer->stopActionByTag(kFlightTag);
    flyer->getNode()->setScale(kLargeScale);
    flyer->getNode()->setPosition(home);
    flyer->runAction(tagged(kFlightTag, sequence(show(), delay(kHoverSeconds),
                                                 spawn(easeIn(travel(kFlightSeconds, home, target), kFlightEaseRate),
                                                       scaleTo(kFlightSeconds, kSmallScale)),
                                                 stayAt(target, bounce()), hide(),
                                                 call([this, id = slot.getId()] { playEffectEnd(id); }))));
}

void CityUnlocks::playSoltChange() {
    // The list is emptied as it is taken, so no change is played twice. A change without an old
    // slot is the new feature itself, which the flyer brings.
    for (const stSlotChange& change : std::exchange(m_changes, {})) {
        if (change.oldSlot == kNoSlot) {
            continue;
        }
        m_slots.resetSlot(change.oldSlot);
        // A feature without a new slot just disappears. The finished first recharge does not slide
        // either, since setSlot would leave its new slot blank.
        if (change.newSlot != kNoSlot && !(change.module == MODULE_FIRST_RECHARGE && city::isFirstRechargeOver())) {
            playMove(change);
        }
    }
}

// A copy of the icon slides over, and stands in for the button until the new feature has landed.
void CityUnlocks::playMove(const stSlotChange& change) {
    const int holderId = partOf(change.oldSlot, SlotPart::Animation);
    const View* from = get(change.oldSlot);
    const View* to = get(change.newSlot);
    const std::string icon = LogicModuleToggle::getModuleIcon(change.module);
    if (!from || !to || icon.empty()) {
        return;
    }
    auto* copy = new ImageView(&m_scene);
    copy->setScale(ImageView::Scale::Own);
    copy->setImage(icon, false);
    city::fillHolder(*this, holderId, copy);
    m_scene.instantLayout();

    const Point start = copy->getNode()->getPosition();
    // The copy lives in the old slot's holder, so only the distance between the slots is added to
    // its own position. With slots resting at x 100 and 300, a copy at 10 ends at 210.
    const Point end = start + m_menu.getRestingPosition(*to) - m_menu.getRestingPosition(*from);
    copy->runAction(
        sequence(easeBackOut(travel(kMoveSeconds, start, end)), stayAt(end, delay(kLingerSeconds)), hide()));
    // Held weakly because the copy may be gone by then: when the new feature lands in the old
    // slot, playEffectEnd empties this same holder.
    after(kMoveSeconds + kLingerSeconds, [this, copy = WeakView(copy)] {
        if (copy) {
            m_scene.removeObject(copy.get());
        }
    });
}

void CityUnlocks::playEffectEnd(int slot) {
    if (auto* host = get<NodeHostView>(city::kUnlockSparks)) {
        host->setContent(nullptr);
    }
    // Fills the new feature's slot and the moved ones together. It comes before the burst, so that
    // the burst plays over the real button.
    m_slots.showMarks();

    const int holderId = partOf(slot, SlotPart::Animation);
    city::emptyHolder(*this, holderId);
    auto* burst = new SkillUpdateView(&m_scene);
    city::fillHolder(*this, holderId, burst);
    m_scene.instantLayout();
    burst->play();
    LogicGuide::getSingleton()->nextStep();
}

void CityUnlocks::playModuleToggleEnd(ModuleID module) {
    if (!ModuleManager::getSingleton()->isModuleAlive(module)) {
        m_slots.twinkleSlot(m_slots.getSlotID(module), CitySlots::Twinkle::Strong);
    }
}
