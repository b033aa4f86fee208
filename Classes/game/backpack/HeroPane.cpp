/*
 * Draws the hero's side of the backpack and keeps it current by subscribing to the logic
 * singletons. The constructor only wires taps and events; initRole does the first full drawing,
 * and each event afterwards redraws just the part it touches. The pane stores no copy of the
 * hero's state, so every redraw reads it anew from the singletons. Views that belong to a slot are
 * found by arithmetic on their ids through idFor.
 */
#include "game/backpack/HeroPane.h"

#include "app/ui/widget/NodeHostView.h"
#include "app/ui/widget/RollBMFontView.h"
#include "battle/action/AnimAction.h"
#include "engine/action/Actions.h"
#include "game/backpack/PropDisplay.h"
#include "game/backpack/PropOperateView.h"
#include "game/common/Hints.h"
#include "game/common/RoleShowcase.h"
#include "landbattle/entity/LandHero.h"
#include "logic/logicFashion/LogicFashion.h"
#include "logic/logicGuide/LogicBeginner.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/LogicProp.h"

#include <fmt/format.h>
#include <utility>

namespace {

// The values run on from 13 to 20, between the ids of ViewId in the header, so an addition here
// must not run into kFigure at 21.
enum AttributeViewId { kHp = 13, kMp, kCritical, kDodge, kAttack, kDefence, kHit, kMpRecovery };

constexpr std::pair<AttributeViewId, AttrSlot> kAttributeViews[] = {
    {kHp, kSlotMaxHp},        {kMp, kSlotMaxMp}, {kCritical, kSlotCritical}, {kAttack, kSlotAttack},
    {kDefence, kSlotDefence}, {kHit, kSlotHit},  {kDodge, kSlotDodge},       {kMpRecovery, kSlotMpRecovery},
};

constexpr int kPutOnEffect = 500034;
constexpr float kFlashSeconds = 1;

// Turns a slot into the id of its view in a row of six. The slot one above kEquipWeapon gives 2 +
// 1 = 3 in the icon row and 30 + 1 = 31 in the flash row. It relies on the layout's ids following
// the order of the enum's values.
int idFor(HeroPane::ViewId first, int slot) {
    return first + slot - kEquipWeapon;
}

} // namespace

HeroPane::HeroPane(View* windowRoot) : Views(windowRoot) {
    for (const E_EQUIP_TYPE slot : kEquipSlots) {
        onTap(idFor(kFirstSlot, slot), [slot] { openSlot(slot); });
    }
    for (const int id : {kFigure, kFashion}) {
        onTap(id, [] { ModuleBase::open(MODULE_FASHION); });
    }
    if (auto* fightPower = get<RollBMFontView>(kFightPower)) {
        fightPower->setRollSound(false);
    }

    LogicProp* props = LogicProp::getSingleton();
    subscribe(props, LogicProp::kEquipsChanged, [this] { showSlots(); });
    // This event carries the slot, which onEquipPutOn needs to flash the right one; the icons
    // themselves are redrawn by kEquipsChanged.
    subscribe(props, LogicProp::kEquipPutOn, [this](const INTArgs& slot) { onEquipPutOn(slot); });
    subscribe(props, LogicProp::kEquipTakenOff, [this] { showFigure(); });
    subscribe(props, LogicProp::kForgeAnswered, [this] { showFigure(); });
    subscribe(LogicAttrib::getSingleton(), LogicAttrib::kHeroAttributesChanged, [this] { showAttributes(); });
    subscribe(LogicFashion::getSingleton(), LogicFashion::kWornChanged, [this] { showFigure(); });
    subscribe(LogicBeginner::getSingleton(), LogicBeginner::kIntensifyHintEnded, [this] {
        // The pane does not remember which slot was highlighted, so it turns off all six.
        for (const E_EQUIP_TYPE slot : kEquipSlots) {
            setTwinkling(get<BlinkBox>(idFor(kFirstHighlight, slot)), false);
        }
    });
}

void HeroPane::initRole() {
    showFigure();
    showSlots();
    showAttributes();
    startPulsing(get(kFashionHint));
}

void HeroPane::showFigure() const {
    const RoleLook look = RoleLook::ofHero();
    showRole(get<NodeHostView>(kFigure), look);
    // An id of 0 means that no fashion is worn.
    setSelected(kFashion, look.fashionId != 0);
}

void HeroPane::showSlots() const {
    // The first worn piece points at intensifying it.
    bool hintPending = LogicBeginner::getSingleton()->backpackUnlockHint;
    for (const E_EQUIP_TYPE slot : kEquipSlots) {
        const EquipmentGrid* worn = LogicProp::getSingleton()->getWornEquip(slot);
        showFramedIcon(*this, idFor(kFirstSlot, slot), worn ? worn->m_pBase->color : kGradeNone,
                       worn ? worn->iconPath() : "");
        showGemHoles(*this, idFor(kFirstGemHoles, slot), worn ? &worn->m_info : nullptr);
        // The highlight goes to one piece at most. The exchange runs only for a worn piece, so
        // empty slots do not use up the hint: with no weapon but a helmet and boots, the helmet
        // twinkles and the boots do not. The other slots get false, which also ends an earlier
        // twinkle.
        setTwinkling(get<BlinkBox>(idFor(kFirstHighlight, slot)), worn && std::exchange(hintPending, false));
    }
}

void HeroPane::showAttributes() const {
    const LandHero* hero = LogicHeroData::hero();
    // Without a hero the views keep what they last showed.
    if (!hero) {
        return;
    }
    setText(kLevel, fmt::format("Lv {}", hero->getLevel()));
    if (auto* fightPower = get<RollBMFontView>(kFightPower)) {
        fightPower->setNumber(LogicHeroData::getSingleton()->getFightNum());
    }
    for (const auto& [id, slot] : kAttributeViews) {
        setNumber(id, hero->getAttr(slot));
    }
}

void HeroPane::onEquipPutOn(const INTArgs& slot) const {
    if (View* flash = get(idFor(kFirstFlash, slot.value))) {
        // Stops a flash still running from an earlier piece, so that its final hide cannot cut the
        // new one short.
        flash->stopAllActions();
        flash->runAction(engine::sequence(engine::show(), engine::fadeOut(kFlashSeconds), engine::hide()));
    }
    if (View* icon = get(idFor(kFirstSlot, slot.value))) {
        icon->stopAllEffects();
        icon->runEffect(AnimAction::createByEffectID(kPutOnEffect));
    }
    showFigure();
}

void HeroPane::openSlot(E_EQUIP_TYPE slot) {
    // A tap on an empty slot does nothing and makes no sound.
    if (const EquipmentGrid* worn = LogicProp::getSingleton()->getWornEquip(slot)) {
        playCellSound();
        PropOperateView::show(kPropsEquip, worn->m_info.uid);
    }
}
