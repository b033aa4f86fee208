/*
 * Keeps the town's feature buttons in step with the unlocked modules. The wanted placement is
 * m_marks, and what a slot really shows is the module in its view's tag; the two may differ for a
 * while. makeSlotMark changes only the first, and showMarks then brings the views after it, which
 * lets an unlock play its animation in between. Events from the logic singletons rebuild the
 * slots, refresh the corner marks or set highlights. A tap reads the slot from the view's id and
 * the module from its tag, tidies the highlight and opens the feature.
 */
#include "game/city/CitySlots.h"

#include "app/DisplayManager.h"
#include "app/GameScene.h"
#include "app/ui/widget/ImageView.h"
#include "app/ui/widget/NodeHostView.h"
#include "battle/BattleEntity.h"
#include "battle/action/AnimAction.h"
#include "game/changename/ChangeName.h"
#include "game/city/CityViews.h"
#include "game/city/CornerMarks.h"
#include "game/common/Hints.h"
#include "game/task/GameTaskPlan.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicAthletics/LogicAthletics.h"
#include "logic/logicGuide/LogicBeginner.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicTask/LogicTask.h"
#include "platform/AccountHelper.h"
#include "platform/PlatformURL.h"
#include "platform/WebHelper.h"
#include "scene/ModuleManager.h"
#include "util/CommonTexts.h"

#include <algorithm>
#include <utility>

using namespace NS_Toggle;

namespace {

constexpr int kGuildLockedTip = 200;
constexpr int kFirstGuildLevel = 15;
constexpr int kFirstLivenessHintLevel = 6;
constexpr int kFirstActivityHintLevel = 27;

constexpr int kFirstRechargeEffect = 500041;
constexpr float kHighlightOverhang = 7;

int heroLevel() {
    return LogicHeroData::getSingleton()->getLevel();
}

// A waiting chip outranks better equipment, except when the menu has just been opened.
std::optional<CitySlots::Twinkle> backpackHint(bool equipmentFirst) {
    const LogicProp& props = *LogicProp::getSingleton();
    const bool firstChip = LogicBeginner::getSingleton()->equipChipHint;
    const bool betterEquip = props.isBetterEquipFound();
    // A usable novice gift is Strong whatever else waits. With both a chip and better equipment,
    // `equipmentFirst` decides: false gives Strong for the chip, true falls through to Weak for
    // the equipment. A chip alone is Strong either way.
    if (props.isNoviceGiftUsable() || (firstChip && !(equipmentFirst && betterEquip))) {
        return CitySlots::Twinkle::Strong;
    }
    return betterEquip ? std::optional(CitySlots::Twinkle::Weak) : std::nullopt;
}

void openBackpack() {
    ModuleBase::open(MODULE_BACKPACK);
    LogicProp::getSingleton()->clearGainHints();
}

void openTaskModule() {
    if (auto* log = ModuleBase::open<GameTaskPlan>(MODULE_TASK)) {
        log->showFirstListWithTasks();
    }
}

void openGuild() {
    if (heroLevel() < kFirstGuildLevel) {
        toastTip(kGuildLockedTip);
    } else {
        ChangeName::offerBefore(MODULE_GUILD);
    }
}

void openArena() {
    LogicModuleToggle::getSingleton()->openPvpGame();
    // This flag is what the arena's corner mark counts, so the next count gives 0 and the mark
    // stays hidden until another defeat sets it.
    LogicAthletics::getSingleton()->beatenAsDefender = false;
}

void openAndLog(ModuleID window, const std::string& event) {
    AccountHelper::LogEvent(event);
    ModuleBase::open(window);
}

} // namespace

// The scene and the menu are kept by reference and must outlive this object. The menu must also be
// ready by now, because filling the backpack's slot asks whether it is expanded.
CitySlots::CitySlots(GameScene& scene, Views views, const AnimController& menu)
    : Views(views), m_scene(scene), m_menu(menu) {
    setSubscribeEvent();
    initSlot();
}

void CitySlots::setSubscribeEvent() {
    subscribe(GlobalEventSet::getSingleton(), GlobalEventSet::kPlayerIdle, {&CitySlots::blinkAutoTask, this});
    subscribe(GlobalEventSet::getSingleton(), GlobalEventSet::kPlayerActive, {&CitySlots::blinkTouchAgain, this});
    subscribe(LogicModuleToggle::getSingleton(), LogicModuleToggle::kSlotsChanged, {&CitySlots::initSlot, this});
    subscribe(LogicAttrib::getSingleton(), kAttrFirstRechargeGift, {&CitySlots::onGetFirstRecharegeGift, this});
    subscribe(LogicProp::getSingleton(), LogicProp::kEquipGained, {&CitySlots::onGainEquip, this});
    subscribe(LogicProp::getSingleton(), LogicProp::kNoviceGiftGained, [this] { onGain(Twinkle::Strong); });
    subscribe(LogicBeginner::getSingleton(), LogicBeginner::kFirstEquipChip, {&CitySlots::onFirstGainEquipChip, this});

    for (const CornerMark& mark : cornerMarks()) {
        for (const int event : mark.events) {
            // The mark is captured by value: cornerMarks() returns a temporary list that is gone
            // after the loop, while the handler runs much later. The handler refreshes this one
            // badge; the dot on the menu switch is worked out in the full pass.
            subscribe(mark.source, event, [this, mark] { updateCornerMark(mark); });
        }
    }
}

std::vector<stSlotChange> CitySlots::makeSlotMark() {
    // The new placement is stored and the old one is handed back for the comparison. On the first
    // call the old one is empty. The views still show the old placement when this returns.
    const auto previous = std::exchange(m_marks, placeModules(LogicModuleToggle::getSingleton()->getModules()));
    return calcSlotChange(previous, m_marks);
}

void CitySlots::initSlot() {
    makeSlotMark();
    // Blanking the tags makes isSetSlot false for the marked modules, so showMarks fills their
    // slots afresh. It also empties slots that no longer have a mark, which showMarks by itself
    // would not visit.
    resetAllSlot();
    showMarks();
}

void CitySlots::showMarks() {
    for (const auto& [slot, module] : m_marks) {
        // A slot that already shows its module is left alone, so its highlight survives. Otherwise
        // the reset comes first, to remove the icon, highlight and badge of the former occupant.
        if (!isSetSlot(module)) {
            resetSlot(slot);
            setSlot(slot, module);
        }
    }
    // Comes after the loop because a badge is shown only on a slot whose tag already names its
    // module.
    updateCornerMark();
}

int CitySlots::getSlotID(ModuleID module) const {
    const auto mark = std::ranges::find(m_marks, module, &stSlotMark::module);
    return mark == m_marks.end() ? kNoSlot : mark->slot;
}

View* CitySlots::getSlot(ModuleID module) const {
    const int slot = getSlotID(module);
    return slot == kNoSlot ? nullptr : find(slot);
}

// False between makeSlotMark and showMarks for a feature that is new or has moved: its mark names
// the new slot, whose tag does not yet carry the module.
bool CitySlots::isSetSlot(ModuleID module) const {
    const View* slot = getSlot(module);
    return slot && slot->getTag() == module;
}

void CitySlots::resetAllSlot() {
    for (const SlotGroup& group : kSlotGroups) {
        for (int slot = group.first; slot <= group.last; ++slot) {
            resetSlot(slot);
        }
    }
}

void CitySlots::resetSlot(int slot) {
    View* view = get(slot);
    if (!view) {
        return;
    }
    // The tag is what isSetSlot and onClick go by, so clearing it is what really takes the feature
    // out of the slot; the rest is its looks and its input.
    view->setTag(MODULE_NULL);
    view->setOnClickListener(nullptr);
    view->setClickable(false);
    view->setTouchable(false);
    showIcon(slot, MODULE_NULL);
    clearHighlight(slot);
    if (View* mark = find(partOf(slot, SlotPart::CornerMark))) {
        mark->setVisible(false, false);
    }
}

void CitySlots::setSlot(int slot, ModuleID module) {
    View* view = get(slot);
    // Once the first recharge is over its slot stays blank although m_marks may still list it.
    // isSetSlot is then false for it, and each showMarks ends here again.
    if (!view || module == MODULE_NULL || (module == MODULE_FIRST_RECHARGE && city::isFirstRechargeOver())) {
        return;
    }
    view->setTag(module);
    view->setOnClickListener(this);
    showIcon(slot, module);

    if (module == MODULE_FIRST_RECHARGE) {
        effectSlot(slot);
    } else if (module == MODULE_BACKPACK) {
        // The hint lands on this slot only while the menu is expanded; otherwise the menu switch
        // blinks in its place.
        pointToBackpack(backpackHint(false));
    } else if (module == MODULE_LIVENESS && heroLevel() >= kFirstLivenessHintLevel && countLivenessRewards() > 0) {
        twinkleSlot(slot, Twinkle::Weak);
    }
}

void CitySlots::showIcon(int slot, ModuleID module) {
    const std::string icon = LogicModuleToggle::getModuleIcon(module);
    // The news icon shines until its first tap. The flag is static, so it also holds for a
    // CitySlots built later in the same run of the program.
    if (module == MODULE_FIRST_RECHARGE || (module == MODULE_OPERATION && !s_newsOpened)) {
        city::showShining(get<ImageView>(partOf(slot, SlotPart::Icon)), icon);
    } else {
        setImage(partOf(slot, SlotPart::Icon), icon);
    }
    setVisible(partOf(slot, SlotPart::Frame), !icon.empty());
}

void CitySlots::clearHighlight(int id) {
    city::emptyHolder(*this, partOf(id, SlotPart::Highlight));
}

void CitySlots::twinkleSlot(int id, Twinkle twinkle) {
    const int holder = partOf(id, SlotPart::Highlight);
    // kNoSlot has to be tested before the holder is looked up, since a part of no slot means
    // nothing. While the guide runs, an existing highlight is left as it is.
    if (id == kNoSlot || !LogicModuleToggle::isGuideFinished() || !find(holder)) {
        return;
    }
    // Filling a holder adds a child and does not replace one, so without this a second box would
    // lie over the first.
    clearHighlight(id);
    auto* box = new BlinkBox(&m_scene);
    city::fillHolder(*this, holder, box, kHighlightOverhang);
    m_scene.instantLayout();
    box->makeTwinkle(twinkle == Twinkle::Strong ? kStrongTwinkle : BlinkBox::kSparks);
}

void CitySlots::effectSlot(int slot) {
    clearHighlight(slot);
    auto* host = new NodeHostView(&m_scene);
    city::fillHolder(*this, partOf(slot, SlotPart::Highlight), host, kHighlightOverhang);
    // The effect is centred by the host's size, so the host must have been laid out first.
    m_scene.instantLayout();

    const auto effect = BattleEntity::create();
    effect->setAnchorPoint(engine::kAnchorCenter);
    // View sizes are in screen pixels and node positions in design units. A host 120 pixels wide
    // at a display scale of 1.5 has its centre at 60, which is 40 for the node.
    effect->setPosition(engine::Size{host->getWidth(), host->getHeight()}.center() / displayScale());
    effect->runAction(AnimAction::createLoopCActionByEffectID(kFirstRechargeEffect));
    host->setContent(effect);
}

void CitySlots::onClick(View* view) {
    const int slot = view->getId();
    const auto module = static_cast<ModuleID>(view->getTag());
    // The first recharge keeps its looping effect after a tap, because only setSlot starts it and
    // a tap does not fill the slot again.
    if (module != MODULE_FIRST_RECHARGE) {
        clearHighlight(slot);
    }
    if (View* mark = module == MODULE_ATHLETICS ? find(partOf(slot, SlotPart::CornerMark)) : nullptr) {
        mark->setVisible(false, false);
    }
    // The guide moves on before the window opens, and only for these three features.
    if (module == MODULE_BACKPACK || module == MODULE_SKILL || module == MODULE_TASK) {
        LogicGuide::getSingleton()->nextStep();
    }
    handleSlotClick(slot, module);
}

void CitySlots::handleSlotClick(int slot, ModuleID module) {
    switch (module) {
    case MODULE_BACKPACK: return openBackpack();
    case MODULE_TASK: return openTaskModule();
    case MODULE_GUILD: return openGuild();
    case MODULE_ATHLETICS: return openArena();
    case MODULE_TOWER: return LogicModuleToggle::getSingleton()->openTower();
    case MODULE_OPERATION: return openNews(slot);
    case MODULE_FIRST_RECHARGE: return openAndLog(module, "first_recharge");
    case MODULE_MALL: return openAndLog(module, "mall");
    case MODULE_NEARBY_TEAM:
    case MODULE_CHAT:
    case MODULE_FRIENDS: return ChangeName::offerBefore(module);
    case MODULE_SKILL:
    case MODULE_RANK:
    case MODULE_AUCTION:
    case MODULE_SYSCFG:
    case MODULE_LIVENESS:
    case MODULE_ACTIVITY:
    case MODULE_GEM: ModuleBase::open(module); return;
    // Takes in MODULE_NULL and modules that have no window to open from here.
    default: return;
    }
}

void CitySlots::openNews(int slot) {
    // The flag must be true before showIcon reads it, so that the first tap swaps the shining icon
    // for the plain one. Later taps skip the redraw.
    if (!std::exchange(s_newsOpened, true)) {
        showIcon(slot, MODULE_OPERATION);
    }
    WebHelper::OpenURLDialog(PlatformURL::getNewsUrl());
}

void CitySlots::updateCornerMark() {
    bool menuHidesMark = false;
    for (const CornerMark& mark : cornerMarks()) {
        const bool shown = updateCornerMark(mark);
        // A badge outside the top right group is out of sight while the menu is folded, so the dot
        // on the switch stands for it. With two finished tasks, a task slot in the menu and the
        // menu folded, the dot shows; expanding the menu hides it.
        menuHidesMark |= shown && !LogicModuleToggle::isSlotAtRightTop(mark.module);
    }
    setVisible(city::kMenuDot, menuHidesMark && !m_menu.isExpanded());
}

bool CitySlots::updateCornerMark(const CornerMark& mark) {
    const ModuleID module = mark.module;
    const int id = partOf(getSlotID(module), SlotPart::CornerMark);
    // A feature without a slot has a meaningless `id` here; isSetSlot rejects it before the id is
    // used.
    if (!isSetSlot(module) || !find(id)) {
        return false;
    }
    const int count = mark.count();
    setVisible(id, count > 0);
    if (count > 0) {
        // Three unread mails give "3", while an unnumbered mark gets an empty text, which leaves
        // the bare dot.
        setText(id, mark.numbered ? std::to_string(count) : "");
    }
    return count > 0;
}

void CitySlots::onMenuSettled() {
    pointToBackpack(backpackHint(true));
    updateCornerMark();
}

// While the menu is folded the switch always blinks weakly, even for a Strong hint; the strength
// counts only on the backpack's own slot. Without a hint nothing changes, and a highlight already
// there stays.
void CitySlots::pointToBackpack(std::optional<Twinkle> twinkle) {
    if (twinkle && m_menu.isExpanded()) {
        twinkleSlot(getSlotID(MODULE_BACKPACK), *twinkle);
    } else if (twinkle) {
        twinkleSlot(city::kMenuSwitch, Twinkle::Weak);
    }
}

void CitySlots::onGain(Twinkle twinkle) {
    if (!ModuleManager::getSingleton()->isModuleAlive(MODULE_BACKPACK)) {
        pointToBackpack(twinkle);
    }
}

void CitySlots::onGainEquip() {
    // An open backpack shows the gain itself, so the new equipment is not even examined then.
    if (!ModuleManager::getSingleton()->isModuleAlive(MODULE_BACKPACK) &&
        LogicProp::getSingleton()->checkGainBetterEquip()) {
        pointToBackpack(Twinkle::Weak);
    }
}

void CitySlots::onGetFirstRecharegeGift() {
    if (city::isFirstRechargeOver() && isSetSlot(MODULE_FIRST_RECHARGE)) {
        resetSlot(getSlotID(MODULE_FIRST_RECHARGE));
    }
}

void CitySlots::blinkAutoTask() {
    // At level 26 the task button blinks, from 27 on the activity slot. If the activity has no
    // mark, getSlotID gives kNoSlot and twinkleSlot does nothing; there is no falling back to the
    // task button.
    twinkleSlot(heroLevel() >= kFirstActivityHintLevel ? getSlotID(MODULE_ACTIVITY) : city::kNavigation, Twinkle::Weak);
}

void CitySlots::blinkTouchAgain() {
    // Both places are cleared whatever the level, since the hero may have reached level 27 after
    // the blinking began. clearHighlight has no test for kNoSlot, so it is made here.
    if (const int slot = getSlotID(MODULE_ACTIVITY); slot != kNoSlot) {
        clearHighlight(slot);
    }
    clearHighlight(city::kNavigation);
}
