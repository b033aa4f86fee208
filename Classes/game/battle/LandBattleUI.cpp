/*
 * Runs the battle HUD: the hero's plate, the buttons, the potion, the automatic fight and the
 * hero's controller. init() binds the object to the scene's UI root, builds the panes, fills the
 * views, attaches the controller and subscribes to hero, area and login events last, when what
 * their handlers touch is in place. After that, events refresh single parts, and giveWayToNames()
 * passes the frame's time to the panes that fade. Manual and automatic play are switched in
 * switchController(), which keeps the shared setting, the controller and the views in step.
 */
#include "game/battle/LandBattleUI.h"

#include "app/GameConfig.h"
#include "app/ui/base/ContainerView.h"
#include "app/ui/custom/ColdDownView.h"
#include "app/ui/custom/RudderView.h"
#include "app/ui/widget/NodeHostView.h"
#include "battle/action/SubtreeActions.h"
#include "data/Tables.h"
#include "data/records/HeroRecords.h"
#include "data/records/WorldRecords.h"
#include "engine/action/Actions.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BattleGuidePane.h"
#include "game/battle/BattleHudIds.h"
#include "game/battle/BossPane.h"
#include "game/battle/BuffRow.h"
#include "game/battle/ClearSight.h"
#include "game/battle/ComboCounter.h"
#include "game/battle/LaneCover.h"
#include "game/battle/TaskPane.h"
#include "game/battle/TeammatePane.h"
#include "game/battle/TimeLimitPane.h"
#include "game/chat/ChatScroller.h"
#include "game/common/ExperienceRing.h"
#include "game/common/HudBands.h"
#include "landbattle/controller/ControllerMainPlayer.h"
#include "landbattle/entity/LandHero.h"
#include "landbattle/entity/LandMonster.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicBattle/LogicBattleAI.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicBuffer/LogicBufferMgr.h"
#include "logic/logicGuide/LogicBeginner.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicLogin/LogicLogin.h"
#include "logic/logicTeam/LogicTeam.h"
#include "scene/LandBattleScene.h"
#include "scene/ModuleBase.h"
#include "util/CommonTexts.h"
#include "util/MathUtil.h"
#include "util/PlayerUtil.h"

#include <utility>

using namespace BattleHud;

namespace {

constexpr std::pair<ViewId, SKILL_POSITION> kSkillButtons[] = {
    {kAttack, kSkillSlotAttack}, {kSkill1, kSkillSlot1}, {kSkill2, kSkillSlot2},
    {kSkill3, kSkillSlot3},      {kSkill4, kSkillSlot4},
};

constexpr int kFaceSize = 2;
constexpr float kCoverFadeSeconds = 1;
constexpr float kLowHealthPercent = 30;
constexpr float kLowHealthPulseSeconds = 1.2f;

constexpr const char* kPotionIcon = "qmgui/battle/xueping.png";
constexpr engine::Color3B kFreePotionColor{0xff, 0xd7, 0x00};

constexpr int kAutoFightAboveLevel = 15;
constexpr int kAutoFightLockedTip = 730;
constexpr float kAutoFightBlinkSeconds = 1;
constexpr const char* kAutoFightAllowedLook =
    "image:qmgui/battle/auto_fight_normal.png,qmgui/battle/auto_fight_normal.png,"
    "qmgui/battle/auto_fight_disabled.png,qmgui/battle/auto_fight_cancel.png";
constexpr const char* kAutoFightLockedLook =
    "image:qmgui/battle/auto_fight_disabled.png,qmgui/battle/auto_fight_disabled.png,"
    "qmgui/battle/auto_fight_disabled.png,null";

LogicHeroData& heroData() {
    return *LogicHeroData::getSingleton();
}

// A team, or an area without a data row, counts as NotOffered, so initAutoFight() hides the
// button.
AutoFightMode autoFightMode() {
    const CDatasetAreaData* area = LogicArea::getSingleton()->getAreaData();
    return area && !LogicTeam::getSingleton()->haveTeam() ? area->autoFight : AutoFightMode::NotOffered;
}

// Read through a fight: the hero's and the teammates' cards, the boss's, the tasks, the clock, the combo, the round
// buttons at the top and the hints that stay up, of the automatic fight and of the teammates awaited. The sliding
// banners fade instead while something of the land is behind them.
constexpr int kHudParts[] = {
    kFace,      kHeroBuffs,      kFirstTeammate,   kSecondTeammate, kBossPanel,     kBossBuffs,     kFirstTask,
    kTimeLeft,  kTimeAdded,      kComboBackground, kSettings,       kLeave,         kSpareButton,   kPauseAndLeave,
    kAutoFight, kAutoFightLabel, kAutoAttackOn,    kAutoAttackOff,  kAutoFightBand, kAutoFightHint, kTeamTip};
// These stand for the holder that they share with the rest of their card or counter.
constexpr int kHeldHudParts[] = {kFace, kFirstTask, kComboBackground};
// Those that the lane's own sight fades over the names, with the head bars.
constexpr int kHudPartsClearedElsewhere[] = {kComboBackground, kAutoFightBand, kAutoFightHint, kTeamTip};
// The round controls, which fade for the fighters behind them; the numbers keep clear.
constexpr int kControls[] = {kJoystick, kAttack, kSkill1, kSkill2, kSkill3, kSkill4, kPotion, kPotionFrame};

} // namespace

// Members are built in the order of their declaration, not in that of the initializer list.
// timeLimit has to stay above tasks, which is handed it at construction.
struct LandBattleUI::Panes {
    static constexpr float kTickerSeconds = 5;

    Panes(Views hud, LandBattleScene& scene)
        : combo(hud, scene.getSchedulerManager()), timeLimit(hud, scene.getSchedulerManager()), boss(hud, scene),
          teammates(hud), guide(hud, scene), tasks(hud, scene.getSchedulerManager(), timeLimit),
          ticker(hud.get<ViewGroup>(kChatTicker), scene.getSchedulerManager(), kTickerSeconds), sight(hud),
          cover(hud, scene.getSchedulerManager()), bands(hud, scene.getSchedulerManager(),
                                                         {.read = kHudParts,
                                                          .held = kHeldHudParts,
                                                          .controls = kControls,
                                                          .giveWay = true,
                                                          .fadedElsewhere = kHudPartsClearedElsewhere}) {}

    ComboCounter combo;
    TimeLimitPane timeLimit;
    BossPane boss;
    TeammatePane teammates;
    BattleGuidePane guide;
    TaskPane tasks;
    ChatScroller ticker;
    // Holds the combo, the automatic fight's band and hint and the team tip among its parts. bands
    // is told of the same ones through fadedElsewhere, so a change to one list needs a look at the
    // other.
    ClearSight sight;
    LaneCover cover;
    HudBands bands;
};

LandBattleUI::LandBattleUI(LandBattleScene& scene) : m_scene(scene) {
    // The guide is to know this HUD while the land scene runs. The destructor unregisters too, for
    // a HUD that goes without the end event.
    subscribe(GlobalEventSet::getSingleton(), GlobalEventSet::kLandSceneStarted,
              [this] { LogicGuide::getSingleton()->registerComponent(this); });
    subscribe(GlobalEventSet::getSingleton(), GlobalEventSet::kLandSceneEnded,
              [this] { LogicGuide::getSingleton()->unRegisterComponent(this); });
}

LandBattleUI::~LandBattleUI() {
    LogicGuide::getSingleton()->unRegisterComponent(this);
    // The next scene may have given the hero its own controller already.
    if (m_controller && controller() == m_controller.get()) {
        // A match above also proves that there is a hero, since controller() gives null without
        // one, so the pointer needs no test here.
        LogicHeroData::hero()->setController(nullptr);
    }
}

void LandBattleUI::init() {
    // The Views base is empty after construction, and the lookups by id depend on it. It has to be
    // set before the panes, which receive it, and before the init steps.
    static_cast<Views&>(*this) = Views(m_scene.getUIRoot()->getRoot());
    m_panes = std::make_unique<Panes>(static_cast<Views&>(*this), m_scene);
    initTitle();
    initDrug();
    initOthers();
    initController();
    if (View* cover = get(kCover)) {
        cover->runAction(engine::sequence(engine::fadeOut(kCoverFadeSeconds), engine::hide()));
    }
    // Comes after initController(): it ends in switchController(), which needs the controller in
    // place to pass the automatic mode on to it.
    initAutoFight();
    subscribeAll();
}

// Does nothing before init(), when there are no panes yet.
void LandBattleUI::giveWayToNames(float dt) {
    if (m_panes) {
        m_panes->sight.update(dt);
        m_panes->bands.giveWay(dt);
    }
}

// False before init() and for an id that the HUD lacks. It is also false for a view whose holder
// was registered in its place, as with the combo's background.
bool LandBattleUI::isGivingWay(int viewId) const {
    const View* view = find(viewId);
    return m_panes && view && m_panes->sight.isGivingWay(*view->getNode());
}

void LandBattleUI::subscribeAll() {
    // Attribute events name the role that changed, so the handler compares the id with the hero's
    // and leaves the others alone. The method to run is passed as a member pointer, which lets one
    // subscription shape serve all four attributes.
    const auto onHeroChange = [this](EDT_ATTRIBUTE attribute, void (LandBattleUI::*update)()) {
        subscribe(LogicAttrib::getSingleton(), attribute, [this, update](const RoleAttrChangeEventArgs& change) {
            if (change.objectId == heroData().roleId) {
                (this->*update)();
            }
        });
    };
    onHeroChange(kAttrHp, &LandBattleUI::updateBars);
    onHeroChange(kAttrMp, &LandBattleUI::updateBars);
    onHeroChange(kAttrLevel, &LandBattleUI::updateLevel);
    onHeroChange(kAttrExperience, &LandBattleUI::updateExp);

    subscribe(LogicArea::getSingleton(), LogicArea::kPassed, {&LandBattleUI::onAreaPassed, this});
    subscribe(LogicArea::getSingleton(), LogicArea::kPotionUsed, {&LandBattleUI::updateDrugStatus, this});
    // Fills both bars outright, without reading the hero's values; the next change of health or
    // mana puts the real figures in.
    subscribe(LogicArea::getSingleton(), LogicArea::kRevived, [this] {
        setProgress(kHpBar, engine::ProgressTimer::kFull);
        setProgress(kMpBar, engine::ProgressTimer::kFull);
    });
    subscribe(LogicBufferMgr::getSingleton(), LogicBufferMgr::kBuffersChanged,
              [this](const LogicBufferMgr::BufferChangedEvent& event) {
                  if (event.entity->isHero()) {
                      showBuffs(*this, kHeroBuffs, *event.entity);
                  }
              });
    // The pause is lifted in onReEntered(), and there only if the time limit has not run out.
    subscribe(LogicLogin::getSingleton(), LogicLogin::kDisconnected,
              [] { LogicBattleAI::getSingleton()->aiPaused = true; });
    subscribe(LogicLogin::getSingleton(), LogicLogin::kReconnected, {&LandBattleUI::onReEntered, this});
}

// The hero's plate

void LandBattleUI::initTitle() {
    setText(kName, heroData().getName());
    setImage(kFace, PlayerUtil::getFacePicByCareer(heroData().getCareer(), kFaceSize));
    // Stays hidden until a buff event for the hero lets showBuffs() decide.
    setVisible(kHeroBuffs, false);

    // The ring must exist before updateLevel(), which goes on to updateExp() and uses the ring
    // without a test.
    m_experienceRing = std::make_unique<ExperienceRing>(get<NodeHostView>(kExperienceRing));
    updateLevel();
    updateBars();
}

void LandBattleUI::updateLevel() {
    setNumber(kLevel, heroData().getLevel());
    updateExp();
}

void LandBattleUI::updateExp() {
    m_experienceRing->updateExpProgress();
}

void LandBattleUI::updateBars() {
    // Without a hero the bars keep what they last showed.
    if (const LandHero* hero = LogicHeroData::hero()) {
        const float health = percentOf(hero->getHp(), hero->getMaxHp());
        setProgress(kHpBar, health);
        setProgress(kMpBar, percentOf(hero->getMp(), hero->getMaxMp()));
        // The limit itself is not low: 29 of 100 starts the pulse, 30 of 100 does not.
        showLowHealth(health < kLowHealthPercent);
    }
}

void LandBattleUI::showLowHealth(bool low) {
    View* overlay = get(kLowHealth);
    // The overlay's visibility serves as the state. This runs on every change of health or mana,
    // and without the early return each blow would start the pulse again from its beginning.
    if (!overlay || overlay->isVisible() == low) {
        return;
    }
    overlay->setVisible(low, true);
    // The pulse repeats forever, so it has to be stopped when the overlay hides.
    overlay->stopAllActions();
    if (low) {
        overlay->runAction(engine::repeatForever(BloodAction::create(kLowHealthPulseSeconds)));
    }
}

// Gathers the boxes that a guide should leave uncovered. The hero and the monsters on screen count
// with what they draw, the visible views of the plate with their bounding boxes, and add() drops
// the empty ones.
std::vector<engine::Rect> LandBattleUI::getGuideKeepClear() const {
    std::vector<engine::Rect> boxes;
    const auto add = [&boxes](const engine::Rect& box) {
        if (!box.isEmpty()) {
            boxes.push_back(box);
        }
    };
    // The hero with the name over her head, and whoever she is to meet.
    if (const LandHero* hero = LogicHeroData::hero()) {
        add(engine::drawnBoundsOf(*hero, {.counts = engine::isSeen}));
    }
    for (const LandMonster* monster : LogicEntityMgr::getSingleton()->monsters) {
        if (MathUtil::getPosType(monster) == MathUtil::kOnScreen) {
            add(engine::drawnBoundsOf(*monster, {.counts = engine::isSeen}));
        }
    }
    for (const ViewId bar : {kFace, kHpBar, kMpBar, kName}) {
        if (const View* view = find(bar); view && view->isVisible()) {
            add(view->getNode()->getWorldBoundingBox());
        }
    }
    return boxes;
}

// Controls

ControllerMainPlayer* LandBattleUI::controller() {
    // Asks the hero each time and not m_controller, as the hero may be gone or have been given
    // another controller. The result is null without a hero or when its controller is of another
    // type, so callers test it.
    const LandHero* hero = LogicHeroData::hero();
    return hero ? dynamic_cast<ControllerMainPlayer*>(hero->getController()) : nullptr;
}

void LandBattleUI::initController() {
    LandHero* hero = LogicHeroData::hero();
    // Without a hero m_controller stays empty. The HUD still works, since later uses go through
    // controller() and find null.
    if (!hero) {
        return;
    }
    const CDatasetCareerData* career = hero->getCareerRow();
    // A hero without a career row gets AI group 0.
    m_controller = hero->attachController<ControllerMainPlayer>(career ? career->heroAiGroup : 0);
    m_controller->setRudder(get<RudderView>(kJoystick));
    for (const auto& [button, position] : kSkillButtons) {
        m_controller->addCDView(get<ColdDownView>(button), position);
    }
    m_controller->setDrug(get<ColdDownView>(kPotion));
    // Once the scene runs, and its controls with it.
    after(0, [] {
        // Looks the controller up again when the call runs, since the hero or its controller may
        // have changed by then. In here the name hero stands for the controller, as it does in
        // switchController().
        if (ControllerMainPlayer* hero = controller()) {
            hero->takeRestingFingers();
        }
    });
    if (GameConfig::AI_Log && GameConfig::AI_GroupID == m_controller->getAIGroup()) {
        LogicBattleAI::getSingleton()->tracedId = hero->getObjectId();
    }
    // The hint points at the third skill, so it is left out while that slot holds nothing.
    if (LogicBeginner::getSingleton()->skillThreeHint && hero->getSkillAt(kSkillSlot3) != 0) {
        m_panes->guide.hintThirdSkill();
    }
}

void LandBattleUI::initOthers() {
    // Exactly one of the two leave buttons shows, depending on whether the fight can pause. Both
    // open the same dialog, so both are wired below.
    const bool canPause = LogicBattle::getSingleton()->canPause();
    setVisible(kSpareButton, false);
    setVisible(kPauseAndLeave, canPause);
    setVisible(kLeave, !canPause);
    for (const ViewId button : {kLeave, kPauseAndLeave}) {
        onTap(button, [this] { m_scene.showDialog(LandBattleScene::kLeaveDialog); });
    }
    onTap(kSettings, [] { ModuleBase::open(MODULE_SYSCFG); });
    onTap(kAutoAttackOn, [this] { setAutoAttack(true); });
    onTap(kAutoAttackOff, [this] { setAutoAttack(false); });
}

// The visible button is the one for the opposite state: while automatic attack is on, the button
// that turns it off is shown. The buttons change even when there is no controller to tell.
void LandBattleUI::setAutoAttack(bool on) {
    setVisible(kAutoAttackOn, !on);
    setVisible(kAutoAttackOff, on);
    if (controller()) {
        controller()->setAutoAttack(on);
    }
}

void LandBattleUI::initDrug() {
    if (auto* potion = get<ColdDownView>(kPotion)) {
        potion->setSkillIcon(kPotionIcon);
    }
    updateDrugStatus();
}

void LandBattleUI::updateDrugStatus() {
    using enum LogicArea::PotionPhase;
    const LogicArea& area = *LogicArea::getSingleton();
    const LogicArea::PotionPhase phase = area.getPotionPhase();
    // The paid phase shows the price and its icon in place of the count. The free phase shows the
    // count in its own colour with the mark, and any other phase the count in white. Both numbers
    // are written every time, so the one that is hidden is current when the phase turns.
    setVisible(kPotionCount, phase != Paid);
    setVisible(kPotionFreeMark, phase == Free);
    setVisible(kPotionPrice, phase == Paid);
    setVisible(kPotionPriceIcon, phase == Paid);
    setNumber(kPotionCount, area.getPotionCount());
    setTextColor(kPotionCount, phase == Free ? kFreePotionColor : engine::kWhite);
    setNumber(kPotionPrice, area.getDrugCast());
}

// Fighting by itself

void LandBattleUI::initAutoFight() {
    const AutoFightMode mode = autoFightMode();
    // The level test is strict: 16 is the first level that earns it. An active VIP level above 0
    // earns it at any level.
    const bool earned = heroData().getActivateViplv() > 0 || heroData().getLevel() > kAutoFightAboveLevel;
    const bool offered = mode == AutoFightMode::Allowed || mode == AutoFightMode::VipOrLevel;
    // Offered and allowed differ on purpose. In a VipOrLevel area a hero of level 12 without VIP
    // sees the button in its locked look, while one of level 20 can use it. In an Allowed area
    // neither level nor VIP matters.
    m_autoFightAllowed = mode == AutoFightMode::Allowed || (offered && earned);

    setVisible(kAutoFight, offered);
    setVisible(kAutoFightLabel, offered);
    setBackground(kAutoFight, m_autoFightAllowed ? kAutoFightAllowedLook : kAutoFightLockedLook);
    setEnabled(kAutoFightLabel, m_autoFightAllowed);
    onTap(kAutoFight, [this] { toggleAutoFight(); });
    // Takes over the setting that LogicBattleAI already holds, so controller and views match it
    // from the start. As nothing has been played with this controller yet, saveCDTime() is left
    // out.
    switchController(LogicBattleAI::getSingleton()->autoBattle, true);
}

void LandBattleUI::toggleAutoFight() {
    // A locked button still takes taps, so that it can tell the player why it does nothing.
    if (m_autoFightAllowed) {
        switchController(!LogicBattleAI::getSingleton()->autoBattle, false);
    } else {
        toastTip(kAutoFightLockedTip);
    }
}

void LandBattleUI::switchController(bool autoFight, bool keepCoolDowns) {
    LogicBattleAI::getSingleton()->autoBattle = autoFight;
    if (ControllerMainPlayer* hero = controller()) {
        if (!keepCoolDowns) {
            // Has to come before toggleAI(), while the controller is still in the mode whose
            // cool-downs are to be saved.
            hero->saveCDTime();
        }
        hero->toggleAI(autoFight);
    }
    setSelected(kAutoFight, autoFight);
    for (const ViewId overlay : {kJoystickCover, kSkillsCover, kAutoFightBand, kAutoFightHint, kAutoFightBlinker}) {
        setVisible(overlay, autoFight);
    }
    if (View* blinker = get(kAutoFightBlinker)) {
        // Stopped in both cases: a second call with true would otherwise add another endless blink
        // to the first, and one with false would leave it running on a hidden view.
        blinker->stopAllActions();
        if (autoFight) {
            blinker->runAction(engine::repeatForever(
                engine::sequence(engine::fadeOut(kAutoFightBlinkSeconds), engine::fadeIn(kAutoFightBlinkSeconds))));
        }
    }
}

void LandBattleUI::onAreaPassed() {
    // Turns the automatic fight off before the button is disabled, since the player could not do
    // it afterwards. It also clears the setting in LogicBattleAI, which the next initAutoFight()
    // reads.
    switchController(false, false);
    setEnabled(kAutoFight, false);
    setEnabled(kAutoFightLabel, false);
    // In a tower area the boss pane and the hints are left as they are.
    if (!LogicArea::getSingleton()->isTowerArea()) {
        m_panes->boss.hide();
        m_panes->guide.hideHints();
    }
}

void LandBattleUI::onReEntered() {
    // If the clock ran out, the server is asked for the area's state and the AI stays paused here.
    // Otherwise the fight goes on from where the disconnection held it.
    if (m_panes->timeLimit.isFinished()) {
        LogicArea::getSingleton()->sendToServerRefreshArea();
    } else {
        LogicBattleAI::getSingleton()->aiPaused = false;
    }
}
