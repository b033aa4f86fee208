/*
 * Runs the screen of a duel, in the arena or on an expedition, from the opponent's entry to the
 * result. While init has the hero's controls and the AI held back, the opponent's entry plays a
 * countdown, whose last step, callbackReadyGoEnd, releases both and starts the ticker. The ticker
 * counts the seconds down until time runs out or an end event stops it. An expedition's end only
 * freezes the fight, whereas the arena's goes on to a victory pose, a closing effect and the
 * result window. The state shared by these steps is the seconds left, the ticker and m_finished.
 */
#include "game/arena/PvpBattleUI.h"
#include "app/DisplayManager.h"
#include "app/Game.h"
#include "app/ui/base/ContainerView.h"
#include "app/ui/base/ViewGroup.h"
#include "app/ui/drawable/DrawableImage.h"
#include "app/ui/widget/ImageView.h"
#include "app/ui/widget/NodeHostView.h"
#include "battle/BattleEntity.h"
#include "battle/action/AnimAction.h"
#include "data/records/WorldRecords.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BattleHudIds.h"
#include "game/battle/BuffRow.h"
#include "game/common/OffNames.h"
#include "game/effect/GameWinEffect.h"
#include "game/rank/ContestViews.h"
#include "landbattle/controller/ControllerMainPlayer.h"
#include "landbattle/entity/LandHero.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicAthletics/LogicAthletics.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicBattle/LogicBattleAI.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicBuffer/LogicBufferMgr.h"
#include "logic/logicExpedition/LogicExpedition.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicHero/LogicHeroData.h"
#include "scene/LandBattleScene.h"
#include "util/FileUtils.h"
#include "util/SoundManager.h"

namespace {

enum RivalViewId {
    kRivalPlate = 360,
    kRivalHp,
    kRivalMp,
    kRivalLevel = 364,
    kRivalFace,
    kRivalName,
    kIntro,
    kIntroFlash,
    kRivalMpFrame,
    kRivalBuffs = 740
};
enum Sound { kVictorySound = 58, kDefeatSound = 59, kCountdownSound = 64 };
enum Effect { kVictoryEffect = 410001, kDefeatEffect = 410002 };

// Used when the area has no row to give a time limit.
constexpr int kUnlistedFightSeconds = 99;
constexpr float kTickSeconds = 1;
constexpr float kVictoryDelay = 2;
constexpr float kResultDelay = 4;

constexpr float kEaseRate = 2.5f;
constexpr float kDigitScale = 8;
constexpr float kDigitDropSeconds = 0.4f;
constexpr float kDigitStaySeconds = 0.5f;
constexpr float kWordScale = 3;
constexpr float kIdleSway = 0.15f; // of a figure's width, to each side
constexpr std::initializer_list<const char*> kDigits = {"qmgui/pvp/pvp_3.png", "qmgui/pvp/pvp_2.png",
                                                        "qmgui/pvp/pvp_1.png"};
constexpr std::initializer_list<const char*> kWord = {"qmgui/pvp/pvp_fight_1.png", "qmgui/pvp/pvp_fight_2.png"};
constexpr float kWordDropSeconds = 0.3f;
constexpr float kBlinkSeconds = 0.1f;
constexpr float kFlashSeconds = 0.3f;
constexpr engine::Point kSquashedScale{3, 0.1f};

bool isExpedition() {
    return LogicArea::getSingleton()->isExpedition();
}

// Looked up by role id on each call instead of being stored, so a figure that has left is not held
// on to. The result can be null before the opponent enters or after she leaves.
LandPlayer* opponent() {
    return LogicEntityMgr::getSingleton()->getPlayer(isExpedition() ? LogicExpedition::getSingleton()->opponentRoleId
                                                                    : LogicAthletics::getSingleton()->opponentRoleId);
}

// Null without a hero, and also when the hero is steered by another kind of controller.
ControllerMainPlayer* heroController() {
    const LandHero* hero = LogicHeroData::hero();
    return hero ? dynamic_cast<ControllerMainPlayer*>(hero->getController()) : nullptr;
}

void pauseAI(bool paused) {
    LogicBattleAI::getSingleton()->aiPaused = paused;
}

void delayToVictory() {
    // Read when the delay is over, not when it starts. The winner's figure may be gone by then,
    // and the pose is skipped.
    if (LandPlayer* winner = LogicAthletics::getSingleton()->lastResult != 0 ? LogicHeroData::hero() : opponent()) {
        winner->toVictory();
    }
}

// For a sprite.
engine::ActionPtr showPicture(const char* path, float scale) {
    return engine::callWithTarget([=](engine::Node& node) {
        // The cast is unchecked, so this action may run only on a sprite. The frame is changed
        // when a sequence reaches this step, which lets one sprite go through several pictures.
        static_cast<engine::Sprite&>(node).setFrame(FileUtils::getAutoSpriteFrame(path));
        node.setScale(scale);
    });
}

engine::ActionPtr dropIn(const char* path, float scale, float seconds) {
    return engine::sequence(showPicture(path, scale), engine::easeIn(engine::scaleTo(seconds, 1), kEaseRate));
}

// One digit takes 0.9 seconds: 0.4 to shrink from eight times its size to normal and 0.5 at rest.
engine::ActionPtr countDigit(const char* path) {
    return engine::sequence(dropIn(path, kDigitScale, kDigitDropSeconds), engine::delay(kDigitStaySeconds));
}

// Fades and flattens at the same time, ending three times as wide and a tenth as high.
engine::ActionPtr squashAway(float seconds) {
    return engine::spawn(engine::fadeOut(seconds),
                         engine::easeIn(engine::scaleTo(seconds, kSquashedScale.x, kSquashedScale.y), kEaseRate));
}

} // namespace

PvpBattleUI::PvpBattleUI(LandBattleScene& scene) : m_scene(scene) {}

PvpBattleUI::~PvpBattleUI() {
    if (m_endEffect) {
        // The effect's action has this object as its listener, so it must not run on and report
        // its end after the object is gone.
        m_endEffect->stopAllActions();
    }
}

void PvpBattleUI::init() {
    // The inherited Views get their root only here, so this must come before everything that
    // shows, hides or fills a view, hideMisc included.
    static_cast<Views&>(*this) = Views(m_scene.getUIRoot()->getRoot());
    subscribe(LogicAttrib::getSingleton(), kAttrHp, {&PvpBattleUI::updateBars, this});
    subscribe(LogicAttrib::getSingleton(), kAttrMp, {&PvpBattleUI::updateBars, this});
    subscribe(LogicAthletics::getSingleton(), LogicAthletics::kOpponentEntered, {&PvpBattleUI::OnReadyGoBattle, this});
    subscribe(LogicAthletics::getSingleton(), LogicAthletics::kFightEnded, {&PvpBattleUI::onShowBattleResult, this});
    subscribe(LogicExpedition::getSingleton(), LogicExpedition::kOpponentEntered,
              {&PvpBattleUI::OnReadyGoBattle, this});
    // Passing or failing the area ends the fight without a result screen; only the arena's
    // kFightEnded leads on to onShowBattleResult.
    subscribe(LogicArea::getSingleton(), LogicArea::kPassed, {&PvpBattleUI::onBattleOver, this});
    subscribe(LogicArea::getSingleton(), LogicArea::kFailed, {&PvpBattleUI::onBattleOver, this});
    subscribe(LogicBufferMgr::getSingleton(), LogicBufferMgr::kBuffersChanged,
              [this](const LogicBufferMgr::BufferChangedEvent& event) {
                  // Buffer changes of other entities arrive here too, and only the opponent's
                  // belong in this row.
                  if (event.entity == opponent()) {
                      showBuffs(*this, kRivalBuffs, *event.entity);
                  }
              });

    hideMisc();
    const CDatasetAreaData* area = LogicArea::getSingleton()->getAreaData();
    m_secondsLeft = area ? area->timeLimitSeconds : kUnlistedFightSeconds;
    setNumber(BattleHud::kTimeLeft, m_secondsLeft);
    setVisible(BattleHud::kTimeLeft, true);
    if (ControllerMainPlayer* controller = heroController()) {
        controller->hideController();
    }
    // Together with the hidden controller this holds both sides still until callbackReadyGoEnd.
    pauseAI(true);
}

void PvpBattleUI::hideMisc() const {
    using namespace BattleHud;
    // The plate has nobody to describe yet; initTitle shows it when the opponent has entered.
    setVisible(kRivalPlate, false);
    for (const int id : {kSettings, kLeave, kPauseAndLeave, kSpareButton, kFirstTeammate, kSecondTeammate, kPotionFrame,
                         kPotion, kPotionCount}) {
        setVisible(id, false);
    }
}

void PvpBattleUI::initTitle() {
    setVisible(kRivalPlate, true);
    for (const int id : {kRivalMp, kRivalMpFrame, kRivalBuffs}) {
        setVisible(id, false);
    }
    const LandPlayer* rival = opponent();
    if (!rival) {
        return;
    }
    updateBars();
    setNumber(kRivalLevel, rival->getLevel());
    setText(kRivalName, rival->getName());
    const std::string path = Contest::faceOf(rival->getCareer());
    if (auto* face = get<ImageView>(kRivalFace); face && !path.empty()) {
        DrawableImage* picture = DrawableImage::create(&m_scene, path);
        // The portrait is mirrored left to right, which is why it is built as a drawable here
        // instead of being set by its path.
        picture->setFlip(true, false);
        face->setImage(picture, true);
    }
}

void PvpBattleUI::updateBars() {
    if (const LandPlayer* rival = opponent()) {
        setProgress(kRivalHp, BattleHud::percentOf(rival->getHp(), rival->getMaxHp()));
        setProgress(kRivalMp, BattleHud::percentOf(rival->getMp(), rival->getMaxMp()));
    }
}

void PvpBattleUI::OnReadyGoBattle() {
    using namespace engine;
    pauseAI(true);
    initTitle();
    auto* wordHost = get<NodeHostView>(kIntro);
    auto* flashHost = get<NodeHostView>(kIntroFlash);
    // Without both hosts there is no intro to play, so the fight starts at once. Merely returning
    // would leave the AI paused and the controls hidden, since the intro's last step is what
    // releases them.
    if (!wordHost || !flashHost) {
        return callbackReadyGoEnd();
    }
    const auto word = makeRef<Sprite>();
    const auto flash = makeRef<Sprite>();
    wordHost->setContent(word);
    flashHost->setContent(flash);
    SoundManager::instance()->playEffectByID(kCountdownSound);
    // The flash is captured by reference count, so the sprite lives at least until this step has
    // run.
    const auto startFlash = [flash] {
        flash->runAction(sequence(showPicture("qmgui/pvp/pvp_lit_1.png", 1), squashAway(kFlashSeconds), hide()));
    };
    // Three digits take 2.7 seconds, the word drops for 0.3 and blinks for 0.2, and the flash
    // takes 0.3, so the fight starts after 3.5 seconds. In the closing spawn the word is gone
    // after 0.1 seconds, and the delay beside it keeps the sequence waiting until the flash is
    // over.
    word->runAction(sequence(
        callWithTarget([this](Node& node) { keepIntroOffNames(static_cast<Sprite&>(node), kDigits); }),
        countDigit(kDigits.begin()[0]), countDigit(kDigits.begin()[1]), countDigit(kDigits.begin()[2]),
        callWithTarget([this](Node& node) { keepIntroOffNames(static_cast<Sprite&>(node), kWord); }),
        dropIn("qmgui/pvp/pvp_fight_1.png", kWordScale, kWordDropSeconds), showPicture("qmgui/pvp/pvp_fight_2.png", 1),
        fadeIn(kBlinkSeconds), delay(kBlinkSeconds), call(startFlash),
        spawn(squashAway(kBlinkSeconds), delay(kFlashSeconds)), hide(), call([this] { callbackReadyGoEnd(); })));
}

// The countdown stands in the middle of the window, where the fighters stand. Before the digits, and again before the
// closing word, it moves, with its flash, the shortest way that keeps them at rest off the names over heads, off both
// fighters' figures and off the plates and timer at the top, or, where there is no such place (the word is wider than
// the room between the fighters), off the names alone. The first frame of each has them in place.
void PvpBattleUI::keepIntroOffNames(engine::Sprite& word, std::initializer_list<const char*> paths) {
    auto* wordHost = get<NodeHostView>(kIntro);
    auto* flashHost = get<NodeHostView>(kIntroFlash);
    if (!wordHost || !flashHost) {
        return;
    }
    const auto move = [&](engine::Point by) {
        pinMovedBy(*wordHost, by);
        pinMovedBy(*flashHost, by);
        m_introMovedBy = m_introMovedBy + by;
    };
    // Takes back the shift of an earlier call, so that the measuring starts from the layout's own
    // position and shifts don't add up.
    move(-m_introMovedBy);
    engine::Rect area;
    for (const char* path : paths) {
        word.setFrame(FileUtils::getAutoSpriteFrame(path));
        word.setScale(1);
        const engine::Rect drawn = engine::drawnBoundsOf(word);
        // The first picture replaces the empty area instead of being united with it, so the area
        // covers nothing but the pictures' bounds at rest.
        area = area.isEmpty() ? drawn : area.united(drawn);
    }
    std::optional<engine::Point> by = moveOffNames(area, true, keptInSight());
    if (!by) {
        by = moveOffNames(area, false);
    }
    // If neither attempt finds a place, the countdown stays where the layout puts it.
    if (by) {
        move(*by);
    }
}

// In window pixels: the fighters and what tells of them.
std::vector<engine::Rect> PvpBattleUI::keptInSight() const {
    std::vector<engine::Rect> boxes;
    for (const LandPlayer* fighter : {static_cast<LandPlayer*>(LogicHeroData::hero()), opponent()}) {
        if (fighter) {
            // The figure sways as it waits, its weapon most.
            const engine::Rect figure = engine::drawnBoundsOf(*fighter, {.counts = engine::isSeen});
            // A figure 200 pixels wide gets 30 more on each side, making its box 260 wide. The
            // height grows by the same 60, though the margin is taken from the width.
            const float sway = figure.width * kIdleSway;
            boxes.push_back(
                {figure.minX() - sway, figure.minY() - sway, figure.width + 2 * sway, figure.height + 2 * sway});
        }
    }
    // The ids come from two different enums, so each is turned into an int to give the list a
    // single element type.
    for (const int id : {int{BattleHud::kFace}, int{BattleHud::kHpBar}, int{BattleHud::kMpBar}, int{BattleHud::kName},
                         int{BattleHud::kTimeLeft}, int{kRivalPlate}, int{kRivalFace}}) {
        if (const View* view = find(id); view && view->isVisible()) {
            boxes.push_back(view->getNode()->getWorldBoundingBox());
        }
    }
    // A figure with nothing drawn yields an empty box, which has no area to keep clear.
    std::erase_if(boxes, [](const engine::Rect& box) { return box.isEmpty(); });
    return boxes;
}

void PvpBattleUI::callbackReadyGoEnd() {
    // The clock starts only now, so the countdown costs no fight time, and the first second is
    // taken off one second later.
    m_ticker = m_scene.getSchedulerManager().start(kTickSeconds, kTickSeconds, [this](float) { updateBattleTimes(); });
    if (ControllerMainPlayer* controller = heroController()) {
        controller->showController();
    }
    setVisible(BattleHud::kSettings, true);
    pauseAI(false);
    // Only an expedition offers the buttons to leave; in the arena they stay hidden as hideMisc
    // left them. Either way the logic in charge is told that the fight may begin.
    if (isExpedition()) {
        setVisible(BattleHud::kLeave, true);
        setVisible(BattleHud::kPauseAndLeave, true);
        LogicArea::getSingleton()->readyToChallenge();
    } else {
        LogicAthletics::getSingleton()->notifyReadyBattle();
    }
}

void PvpBattleUI::updateBattleTimes() {
    // An expedition's fight can be held behind a story or a question, which the server leaves out of its time too.
    if (Game::getInstance()->isPaused() || LogicBattle::getSingleton()->isPausedOnServer()) {
        return;
    }
    // Comes one tick after finish. From 99 seconds, tick 99 shows 0, tick 100 calls finish, and
    // tick 101 reports the end. The ticker is cancelled first, so the report goes out once.
    if (m_finished) {
        m_ticker.cancel();
        if (isExpedition()) {
            LogicArea::getSingleton()->sendToServerRefreshArea();
        } else {
            LogicAthletics::getSingleton()->requestStopArenaChallenge();
        }
    } else if (m_secondsLeft <= 0) {
        finish();
    } else {
        setNumber(BattleHud::kTimeLeft, --m_secondsLeft);
    }
}

// Only sets the flag and disables the leave buttons; the ticker runs on, because its next tick has
// to report that time is up.
void PvpBattleUI::finish() {
    m_finished = true;
    setEnabled(BattleHud::kLeave, false);
    setEnabled(BattleHud::kPauseAndLeave, false);
}

void PvpBattleUI::onBattleOver() {
    // Cancelled before the flag is set: a further tick would see m_finished and report a timeout
    // for a fight that already has its end.
    m_ticker.cancel();
    finish();
    pauseAI(true);
}

void PvpBattleUI::onShowBattleResult() {
    onBattleOver();
    if (LogicAthletics::getSingleton()->lastResult != 0) {
        if (auto* effect = ModuleBase::open<GameWinEffect>(MODULE_EFFCET_GAMEWIN)) {
            effect->playEffect(0);
        }
    }
    SchedulerManager& scheduler = m_scene.getSchedulerManager();
    // Both delays count from this moment, so the closing effect comes two seconds after the
    // victory pose.
    m_victoryDelay = scheduler.start(SchedulerManager::kOnce, kVictoryDelay, [](float) { delayToVictory(); });
    m_resultDelay = scheduler.start(SchedulerManager::kOnce, kResultDelay, [this](float) { delaytoShowResult(); });
}

void PvpBattleUI::delaytoShowResult() {
    const int result = LogicAthletics::getSingleton()->lastResult;
    const DisplayManager& display = *DisplayManager::getInstance();
    m_endEffect = BattleEntity::create();
    m_endEffect->setAnchorPoint(engine::kAnchorCenter);
    // The holder takes the display's scale, since the action sets that of its entity.
    const auto holder = engine::makeRef<engine::Node>();
    holder->setPosition(display.getScreenCenter());
    holder->setScaleX(display.getScaleX());
    holder->setScaleY(display.getScaleY());
    holder->addChild(m_endEffect);
    // The local reference to the holder ends with this method, so whoever receives the event has
    // to keep the node for the effect to be seen.
    LogicBattle::getSingleton()->fireEvent(LogicBattle::kShowScreenEffect, EventEntity(holder.get()));
    SoundManager::instance()->playEffectByID(result != 0 ? kVictorySound : kDefeatSound);
    const auto action = AnimAction::createByEffectID(result == 1 ? kVictoryEffect : kDefeatEffect);
    // Set before the action runs, since its end, reported to onActionOver, is what opens the
    // result window.
    action->setListener(this);
    m_endEffect->runAction(action);
}

void PvpBattleUI::onActionOver(BattleAction*) {
    // The entity takes itself out through an action of its own, while the result window opens
    // without waiting for that.
    m_endEffect->runAction(engine::removeSelf());
    ModuleBase::open(MODULE_PVP_RESULT);
}
