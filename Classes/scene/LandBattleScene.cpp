/*
 * Runs a battle from its start to its result: it lays the HUD, and in an arena or expedition the
 * duel's views, over the shared land world, and follows the events of the area, the skills and the
 * hero. A win leads through a show, and perhaps a story, to the result; a loss leaves advice and
 * opens a failure window; a hero without hp may be offered revival. Dialogs open through
 * showDialog, and the click handlers act by dialog type. The leave and exit questions pause the
 * fight, so the paths that close them ask for it to resume.
 */
#include "scene/LandBattleScene.h"

#include "app/Game.h"
#include "app/GameSceneManager.h"
#include "app/SceneID.h"
#include "app/SceneRegistry.h"
#include "app/ui/base/ViewGroup.h"
#include "game/arealist/GameArealist.h"
#include "game/arena/PvpBattleUI.h"
#include "game/battle/LandBattleUI.h"
#include "game/battle/LeftBehind.h"
#include "game/effect/GameWinEffect.h"
#include "game/team/SelectBattle.h"
#include "landbattle/HurtLabelMgr.h"
#include "landbattle/LandBattle.h"
#include "landbattle/NameStack.h"
#include "landbattle/controller/ControllerEntity.h"
#include "landbattle/entity/LandGuide.h"
#include "landbattle/entity/LandHero.h"
#include "landbattle/entity/LandTransmit.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicArea/ArealistCache.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicBattle/LogicBattleAI.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicBattle/LogicScene.h"
#include "logic/logicExpedition/LogicExpedition.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicSkillMgr/LogicSkillMgr.h"
#include "logic/logicTask/LogicTask.h"
#include "logic/logicTeam/LogicTeam.h"
#include "logic/logicTower/LogicTower.h"
#include "scene/ModuleManager.h"
#include "util/CommonTexts.h"
#include "util/SoundManager.h"

#include <string>
#include <utility>

namespace {

enum Text {
    kLeaveText = 10048,
    kAreaEndText = 10049,
    kAgainButtonText = 10050,
    kTownButtonText = 10051,
    kOtherAreaButtonText = 10052,
    kReviveForDiamondsText = 10053,
    kReviveForGoldText = 10054,
    kTowerReviveText = 30011,
    kLeaveTowerText = 30018,
    kLeaveTitleText = 30024,
    kPausedTitleText = 30025,
    kChestLeftText = 30098,
    kLootLeftText = 40233,
};

enum Sound { kVictorySound = 58, kDefeatSound = 59 };

// The delays here are in seconds; the last constant converts the hero's mana interval, which is
// kept in milliseconds.
constexpr float kResultDelay = 5.5f;
constexpr float kExpeditionDefeatDelay = 3.5f;
constexpr float kReviveOfferDelay = 1.5f;
constexpr float kReviveSeconds = 15;
constexpr float kShortReviveSeconds = 10;
constexpr float kMillisecondsPerSecond = 1000;

const SceneRegistration<LandBattleScene> registration(kLandBattleScene);

LogicArea& area() {
    return *LogicArea::getSingleton();
}

void resume() {
    LogicBattle::getSingleton()->requestBattleResume();
}

// The resume is asked for first, so that the area is not left with the fight still paused.
void resumeAndLeave() {
    resume();
    area().sendLeaveArea();
}

// For the advice that the town gives after a defeat.
void needFailRemind() {
    // Without a row for the area, the advice noted earlier stays as it was.
    if (const CDatasetAreaData* row = area().getAreaData()) {
        area().failRemindKind = LogicArea::FailRemind::Stage;
        area().failRemindValue = row->recommendedFight;
        area().failRemindText = row->name;
    }
}

// Leaving as a defeat: unlike resumeAndLeave it notes the advice first. The revival offer ends
// here when it is declined, runs out or cannot be carried out.
void giveUp() {
    needFailRemind();
    area().sendLeaveArea();
}

bool isOnGuideScreen() {
    return LogicMap::getSingleton()->getScreenId() == LogicMap::kGuideScreenId;
}

bool isShown(const DialogCommon* dialog) {
    return dialog && dialog->isShow();
}

// In the tower only diamonds count, and a price of 0 gives an empty message. Elsewhere gold goes
// first: with 500 gold and 20 diamonds the question names 500 gold, and with 0 gold it names the
// 20 diamonds.
std::string reviveQuestion() {
    const int gold = area().getRelivePayGold();
    const int diamonds = area().getRelivePayDiamond();
    if (area().isTowerArea()) {
        return diamonds > 0 ? clientText(kTowerReviveText, diamonds) : std::string();
    }
    return gold > 0 ? clientText(kReviveForGoldText, gold) : clientText(kReviveForDiamondsText, diamonds);
}

bool isTeammate(const LandEntity* entity) {
    return LogicTeam::getSingleton()->isMyteamMember(entity);
}

void OnAttackEvent(const EventSkillAtk& event) {
    using enum HurtLabelType;
    if (!event.target) {
        return;
    }
    // The striker decides the look of a label: the hero is tested first, then the teammates, and
    // the rest share the third style.
    const auto bySource = [&](HurtLabelType hero, HurtLabelType teammate, HurtLabelType other) {
        if (event.source && event.source->isHero()) {
            return hero;
        }
        return isTeammate(event.source) ? teammate : other;
    };
    const auto show = [&](HurtLabelType type, const std::string& text) {
        HurtLabelMgr::getInstance()->addHurtLabel(event.target, type, text);
    };
    const std::string amount = std::to_string(event.amount);
    switch (event.type) {
    case LogicSkillMgr::kBlowLanded: return show(bySource(HeroBlow, TeammateBlow, OtherBlow), amount);
    case LogicSkillMgr::kCriticalLanded: return show(bySource(HeroCritical, TeammateCritical, OtherCritical), amount);
    case LogicSkillMgr::kBlowMissed:
        // A miss on the hero looks the same whoever struck. The hero's own misses share the style
        // of strangers, and no number is shown.
        return show(event.target->isHero() ? MissOnHero : bySource(OtherMiss, TeammateMiss, OtherMiss), "");
    // What is gained carries a plus sign: 25 restored reads "+25", while a blow of 25 reads "25".
    case LogicSkillMgr::kHpRestored: return show(HpRestored, "+" + amount);
    case LogicSkillMgr::kMpRestored: return show(MpRestored, "+" + amount);
    case LogicSkillMgr::kGoldPickedUp: return show(Gold, "+" + amount);
    default: return;
    }
}

} // namespace

// Null when the running scene is not a battle.
LandBattleScene* LandBattleScene::getRunning() {
    return dynamic_cast<LandBattleScene*>(GameSceneManager::getInstance()->getRunningScene());
}

LandBattleScene::LandBattleScene() = default;

LandBattleScene::~LandBattleScene() {
    ModuleManager::getSingleton()->closeModule(MODULE_TOWER_PASS);
    ModuleManager::getSingleton()->closeModule(MODULE_AREAFAILED);
}

void LandBattleScene::onCreate() {
    BattleScene::onCreate();
    initUI();
    // The battle lasts no longer than the time the area has left; then onTimeout leaves without
    // noting a defeat.
    scheduleOnce(static_cast<float>(area().getBattleRemain()), &LandBattleScene::onTimeout);
}

// The views go into the frame before either UI object is initialised. m_duel exists only in an
// arena or an expedition and is null elsewhere, so it must be tested before use.
void LandBattleScene::initUI() {
    m_frame = createRootFrame();
    m_frame->addChild(Views(this, LandBattleUI::kLayout).root());
    if (LogicArea::isArena() || area().isExpedition()) {
        m_frame->addChild(Views(this, PvpBattleUI::kLayout).root());
        m_duel = std::make_unique<PvpBattleUI>(*this);
    }
    setUI(m_frame);
    m_hud = std::make_unique<LandBattleUI>(*this);
    m_hud->init();
    if (m_duel) {
        m_duel->init();
    }
}

void LandBattleScene::onStart() {
    // Subscribed before the base starts, so that events raised while it does so are heard.
    subscribeEvents();
    BattleScene::onStart();
    getLandBattle()->addLocalNpc();
    setHpRecover();
}

void LandBattleScene::subscribeEvents() {
    m_whileStarted.add(&area(), LogicArea::kPassed, {&LandBattleScene::onAreaWon, this});
    m_whileStarted.add(&area(), LogicArea::kScreenPassed, {&LandBattleScene::onScreenCleared, this});
    m_whileStarted.add(&area(), LogicArea::kFailed, {&LandBattleScene::onAreaLost, this});
    for (const auto event : {LogicSkillMgr::kBlowLanded, LogicSkillMgr::kBlowMissed, LogicSkillMgr::kCriticalLanded,
                             LogicSkillMgr::kHpRestored, LogicSkillMgr::kMpRestored, LogicSkillMgr::kGoldPickedUp}) {
        m_whileStarted.add(LogicSkillMgr::getSingleton(), event,
                           [](const EventSkillAtk& blow) { OnAttackEvent(blow); });
    }
    m_whileStarted.add(LogicAttrib::getSingleton(), kAttrHp, {&LandBattleScene::OnHeroHpEvent, this});
    m_whileStarted.add(GlobalEventSet::getSingleton(), GlobalEventSet::kPortalOffScreen,
                       {&LandBattleScene::OnGuideEvent, this});
    m_whileStarted.add(ArealistCache::getSingleton(), ArealistCache::kGroupReady, [] { GameArealist::openNormal(); });
}

void LandBattleScene::setHpRecover() {
    // An interval of 5000 gives a tick every 5 seconds; with zero or less nothing is scheduled and
    // no mana comes back here.
    if (const float interval = LogicHeroData::getSingleton()->getMpRecoverInterval(); interval > 0) {
        getSchedulerManager().addSchedule(interval / kMillisecondsPerSecond, 0, this, &LandBattleScene::onHpRecover);
    }
}

// Despite the name it is mana that comes back.
void LandBattleScene::onHpRecover(float) {
    LandHero* hero = LogicHeroData::hero();
    // Mana comes back on the server too, which stops it behind a hint or a story as behind a pause.
    if (hero && !hero->isDead() && !Game::getInstance()->isPaused() &&
        !LogicBattle::getSingleton()->isPausedOnServer() && hero->getMp() < hero->getMaxMp()) {
        // One point a tick, so the check against the maximum is enough to keep it from being
        // passed: 99 of 100 becomes 100, and the next tick does nothing.
        hero->setAttrValue(kAttrMp, hero->getMp() + 1);
    }
}

void LandBattleScene::onTimeout(float) {
    resumeAndLeave();
}

void LandBattleScene::doUpdate(float dt) {
    // Comes first, so that a pause or resume for the exit question is asked for before this frame
    // moves the battle on.
    holdFightBehindExitQuestion();
    LogicBattle::getSingleton()->setFightHeld(LogicBattleAI::getSingleton()->aiPaused);
    LogicScene::getSingleton()->updateBattle(dt);
    NameStack::arrange(dt);
    if (m_hud)
        m_hud->giveWayToNames(dt);
    // The offer to rise again counts down only while the fight runs: a story over it gives her the time to read both.
    if (m_reviveCountdown > 0 && isShown(m_reviveDialog) && !LogicBattle::getSingleton()->isPausedOnServer()) {
        updateReviveCountdown(dt);
    }
}

void LandBattleScene::onAreaWon() {
    SoundManager::instance()->playEffectByID(kVictorySound);
    // The show slows every window's world where it stands. Each window has its teammates a little behind, as their
    // reports come late; told where the hero stands in this one as it starts, they bring her figure there.
    if (const LandHero* hero = LogicHeroData::hero(); hero && hero->getController()) {
        hero->getController()->reportLeg();
    }
    // The show is optional: if the module does not open, the win goes on without it.
    if (auto* effect = ModuleBase::open<GameWinEffect>(MODULE_EFFCET_GAMEWIN)) {
        effect->setCaptureNode(getContent());
        effect->playEffect(getLandBattle()->getPositionX());
    }
    // From here on neither the leave question nor the exit question asks for a pause.
    m_won = true;
    if (area().isTowerArea()) {
        LogicTower::getSingleton()->towerAreaSuccess();
        // The tower carries on from its own success call, so the result window is not scheduled
        // for it.
        return;
    }
    scheduleOnce(kResultDelay, &LandBattleScene::delayToOpenResult);
}

void LandBattleScene::delayToOpenResult(float) {
    LogicGuide::getSingleton()->nextStep();
    if (hasPendingStory()) {
        // Subscribed before the theatre opens, so that its end cannot be missed. Clearing the
        // subscription afterwards makes it serve once; otherwise the end of a later story would
        // open the result again.
        m_storyEnd.add(LogicTask::getSingleton(), LogicTask::kTheatreEnded, [this] {
            openBattleResult();
            m_storyEnd.clear();
        });
        OpenGameTheater();
    } else {
        openBattleResult();
    }
}

void LandBattleScene::openBattleResult() {
    ModuleManager::getSingleton()->openModule(area().isExpedition() ? MODULE_EXPEDITION_SUCCEED : MODULE_BATTLE_REZULT);
}

void LandBattleScene::onScreenCleared() {
    // The portals appear only now, when the screen has been cleared.
    getLandBattle()->addTransmit();
    if (LogicMap::getSingleton()->getAreaId() == LogicArea::kGuideAreaId) {
        LogicGuide::getSingleton()->nextStep();
    }
}

void LandBattleScene::onAreaLost() {
    // A loss overrides the leave question. It is closed without an answer, so the resume that the
    // answer would have brought is asked for here.
    if (m_leaveDialog) {
        m_leaveDialog->close();
        resume();
    }
    if (area().isExpedition()) {
        // The advice after an expedition uses the opponent's preloaded power and name instead of
        // the area's row, and the failure window waits 3.5 seconds where other areas open theirs
        // at once.
        area().failRemindKind = LogicArea::FailRemind::Expedition;
        area().failRemindValue = LogicExpedition::getSingleton()->preload.fightPower;
        area().failRemindText = LogicExpedition::getSingleton()->preload.name.str();
        scheduleOnce(kExpeditionDefeatDelay, &LandBattleScene::openExpeditionDefeat);
    } else {
        needFailRemind();
        ModuleManager::getSingleton()->openModule(MODULE_AREAFAILED);
    }
}

void LandBattleScene::openExpeditionDefeat(float) {
    ModuleManager::getSingleton()->openModule(MODULE_EXPEDITION_FAIL);
}

void LandBattleScene::OnHeroHpEvent(const RoleAttrChangeEventArgs& event) {
    LandHero* hero = LogicHeroData::hero();
    // The event comes for other roles too; only the player's own hp matters here.
    if (!hero || event.objectId != LogicHeroData::getSingleton()->roleId) {
        return;
    }
    // Hp above zero means that the hero lives, by whatever means, so an open offer of revival has
    // lost its point.
    if (event.value > 0) {
        if (isShown(m_reviveDialog)) {
            m_reviveDialog->close();
        }
        return;
    }
    if (!LogicMap::getSingleton()->isInCity()) {
        hero->toDead();
    }
    // The offer comes 1.5 seconds after the fall, and offerRevival looks at the hp again before it
    // shows anything. Arenas and expeditions have no such offer.
    if (!LogicArea::isArena() && !area().isExpedition() && area().checkShowRevivification()) {
        scheduleOnce(kReviveOfferDelay, &LandBattleScene::offerRevival);
    }
}

void LandBattleScene::offerRevival(float) {
    // A teammate or a buff may have raised the hero meanwhile.
    if (LogicHeroData::hero()->getHp() <= 0) {
        showDialog(kReviveDialog);
    }
}

void LandBattleScene::OnGuideEvent(const EventGuide& event) {
    // No marker may come back for a position type, and then nothing is added.
    if (const auto marker = LandGuide::create(event.posType)) {
        getContent()->addChild(marker);
    }
}

// Works on the guide's screen alone, as do the two camera calls below; on other screens the call
// is dropped.
void LandBattleScene::addBossShip() {
    if (isOnGuideScreen()) {
        getLandBattle()->addBossShip();
    }
}

void LandBattleScene::backCamera() {
    if (isOnGuideScreen()) {
        getLandBattle()->backCamera();
    }
}

void LandBattleScene::changeCameraToBoss(bool on) {
    if (isOnGuideScreen()) {
        getLandBattle()->changeCameraToBoss(on);
    }
}

void LandBattleScene::showDialog(int type) {
    switch (type) {
    case kLeaveDialog: return showLeaveDialog();
    case kReviveDialog: return showReviveDialog();
    case kAreaEndDialog: return showAreaEndDialog();
    // The recharge prompt is among the types left to the base.
    default: return BattleScene::showDialog(type);
    }
}

// Both questions about leaving share this layout: left cancels and stays, right confirms and
// leaves. The click handlers rely on these sides, and the highlight favours staying.
DialogCommon* LandBattleScene::makeLeaveQuestion(const std::string& message, int type) {
    DialogCommon* dialog =
        DialogCommon::createLeftRightDialog(this, message, clientText(kCancelText), clientText(kConfirmText));
    dialog->highlightLeftButton();
    return adopt(dialog, type);
}

void LandBattleScene::showLeaveDialog() {
    // No pause is asked for after a win, and the request may also fail. The title tells which case
    // it is, and the timer is set only for a fight that did pause.
    const bool paused = !m_won && LogicBattle::getSingleton()->requestBattlePause();
    if (!m_leaveDialog) {
        m_leaveDialog =
            makeLeaveQuestion(clientText(area().isTowerArea() ? kLeaveTowerText : kLeaveText), kLeaveDialog);
    }
    // The dialog is kept and shown again, so its title is set anew each time.
    m_leaveDialog->setTitle(clientText(paused ? kPausedTitleText : kLeaveTitleText));
    if (paused) {
        m_leaveDialog->setTimer(area().getBattleRemain());
    }
    m_leaveDialog->show();
}

// Returns false, showing nothing, when nothing was left behind, which tells onClickRight to leave
// at once. Loot alone gives the first sentence; a chest adds the second.
bool LandBattleScene::showItemRetainDialog() {
    const bool chestLeft = LeftBehind::hasTreasure();
    if (!chestLeft && !LeftBehind::hasLoot()) {
        return false;
    }
    DialogCommon* dialog =
        makeLeaveQuestion(clientText(kLootLeftText) + (chestLeft ? clientText(kChestLeftText) : ""), kItemRetainDialog);
    // Used once, since the message depends on what lies there at the moment.
    dialog->setDisposable(true);
    dialog->show();
    return true;
}

void LandBattleScene::showReviveDialog() {
    // An offer that is already open keeps its countdown; a second request must not start it
    // afresh.
    if (isShown(m_reviveDialog)) {
        return;
    }
    if (!m_reviveDialog) {
        m_reviveDialog =
            adopt(DialogCommon::createRightGreenDialog(this, "", clientText(kCancelText), clientText(kConfirmText)),
                  kReviveDialog);
    }
    const CDatasetAreaData* row = area().getAreaData();
    const bool hurried = row && (row->type == AreaType::NoRevive || row->type == AreaType::Defence);
    // Areas of the two types above give 10 seconds to decide, the others 15.
    m_reviveCountdown = hurried ? kShortReviveSeconds : kReviveSeconds;
    m_reviveDialog->setMessage(reviveQuestion());
    m_reviveDialog->show();
    // A step of zero takes no time off and puts the full number in the title at once, before the
    // first frame counts.
    updateReviveCountdown(0);
}

void LandBattleScene::updateReviveCountdown(float dt) {
    m_reviveCountdown -= dt;
    // At zero or below doUpdate stops calling, so the hero is given up once. Until then the title
    // drops the fraction: 14.3 left reads "14", and 0.6 reads "0".
    if (m_reviveCountdown <= 0) {
        giveUp();
    } else {
        m_reviveDialog->setTitle(std::to_string(static_cast<int>(m_reviveCountdown)));
    }
}

void LandBattleScene::showAreaEndDialog() {
    if (!m_areaEndDialog) {
        m_areaEndDialog = adopt(DialogCommon::create(this, clientText(kAreaEndText), clientText(kAgainButtonText),
                                                     clientText(kTownButtonText), clientText(kOtherAreaButtonText)),
                                kAreaEndDialog);
        m_areaEndDialog->setDisplayDismiss(true);
        // It stays for a player who may not choose where the team goes.
        m_areaEndDialog->setDismissOnClick(false);
    }
    m_areaEndDialog->show();
    // Done at each showing, not just when the dialog is first made.
    LogicGuide::getSingleton()->registerComponent(m_areaEndDialog);
}

void LandBattleScene::onClickLeft(DialogCommon* dialog) {
    const int type = dialog->getType();
    if (type == kLeaveDialog || type == kItemRetainDialog) {
        resume();
    } else if (type == kReviveDialog) {
        // Stops the countdown, so that doUpdate does not give up a second time while the dialog is
        // still shown.
        m_reviveCountdown = 0;
        giveUp();
    } else if (type == kAreaEndDialog && area().checkAgain()) {
        // Reached only if checkAgain agrees. Otherwise the dialog stays open, as its clicks do not
        // dismiss it, and the player can pick another button.
        LogicMap::getSingleton()->doAgain();
        dialog->dismiss();
    }
    BattleScene::onClickLeft(dialog);
}

void LandBattleScene::onClickMiddle(DialogCommon* dialog) {
    if (dialog->getType() == kAreaEndDialog) {
        area().sendLeaveArea();
        dialog->dismiss();
        LogicGuide::getSingleton()->nextStep();
    } else if (dialog->getType() == kRechargeDialog) {
        ModuleManager::getSingleton()->openModule(MODULE_MALL, true);
    }
    BattleScene::onClickMiddle(dialog);
}

void LandBattleScene::onClickRight(DialogCommon* dialog) {
    const int type = dialog->getType();
    // The condition itself opens the second question. If something was left behind, none of these
    // branches runs and the fight stays as it is until that question is answered; otherwise the
    // hero leaves now.
    if (type == kLeaveDialog && !showItemRetainDialog()) {
        if (area().isExpedition()) {
            LogicExpedition::getSingleton()->reopenExpedition = true;
        }
        resumeAndLeave();
    } else if (type == kItemRetainDialog) {
        resumeAndLeave();
    } else if (type == kReviveDialog) {
        m_reviveCountdown = 0;
        // A revival that cannot be sent counts as a defeat: the sound plays and the area is left
        // with advice noted.
        if (!area().sendRevivification()) {
            SoundManager::instance()->playEffectByID(kDefeatSound);
            giveUp();
        }
    } else if (type == kAreaEndDialog && area().checkOtherArea()) {
        if (const CDatasetAreaData* row = area().getAreaData()) {
            SelectBattle::goOnFrom(*row);
        }
        dialog->dismiss();
    }
    BattleScene::onClickRight(dialog);
}

// The question to leave the game stops the fight as the leave question does, however it was dismissed.
void LandBattleScene::holdFightBehindExitQuestion() {
    const bool asked = isShown(getExitDialog());
    if (asked && !m_pausedForExit && !m_won) {
        // Remembers whether the pause was granted. If it was not, the next frame asks again while
        // the question is still open.
        m_pausedForExit = LogicBattle::getSingleton()->requestBattlePause();
    } else if (!asked && std::exchange(m_pausedForExit, false)) {
        // The exchange has already cleared the flag, so one pause gets one resume, and a pause
        // made by the leave question is not lifted here.
        resume();
    }
}

void LandBattleScene::onBackKeyClicked() {
    if (!LogicGuide::getSingleton()->isSkipGuide()) {
        BattleScene::onBackKeyClicked();
        // Looks for the exit question at once, so that the pause does not wait for the next frame.
        return holdFightBehindExitQuestion();
    }
    if (isBackKeyLocked() || LogicArea::isArena()) {
        return;
    }
    Dialog* top = getTopDialog();
    if (!top) {
        showDialog(kLeaveDialog);
        // The lock makes further presses do nothing while it holds, so the question just opened is
        // not closed again by the same burst of presses.
        return lockBackKey();
    }
    switch (top->getType()) {
    case kLeaveDialog:
    case kItemRetainDialog:
        // The back key answers these two as the cancel button does: the player stays and the fight
        // goes on.
        resume();
        top->dismiss();
        return lockBackKey();
    case kReviveDialog:
    case kAreaEndDialog:
    // These need a choice by button, so the key leaves them open.
    case kRechargeDialog: return;
    default: return BattleScene::onBackKeyClicked();
    }
}
