/*
 * Plays the settlement as a chain of timed steps: the cover fades, the rows fly in, the end of a
 * row's effect rolls its number, and the last row lights the stars and lets the window close.
 * onOpen works out the figures up front, so a tap can jump to the final state once the fly-in has
 * begun. Three flags steer this: m_flyInStarted holds off taps under the cover, m_closable decides
 * between skipping and leaving, and m_starsLit keeps the star show from running twice.
 */
#include "game/battle/BattleBalance.h"

#include "app/GameSceneManager.h"
#include "app/SceneID.h"
#include "app/ui/drawable/DrawableImage.h"
#include "app/ui/utils/LightScanSprite.h"
#include "app/ui/widget/ImageView.h"
#include "app/ui/widget/RollBMFontView.h"
#include "battle/action/AnimAction.h"
#include "battle/action/ShakeAction.h"
#include "battle/rule/StageRule.h"
#include "data/Tables.h"
#include "data/records/ShopRecords.h"
#include "data/records/WorldRecords.h"
#include "engine/action/Actions.h"
#include "game/common/Hints.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMap/LogicMap.h"
#include "scene/ModuleRegistry.h"
#include "util/SoundManager.h"
#include "util/StringUtil.h"

#include <utility>

namespace {

constexpr int kLayout = 10000031;

// A line's row, number and value views have consecutive ids from these firsts on, as have the stars.
enum ViewId {
    kPanel = 1,
    kLeftGlint = 2,
    kRightGlint = 3,
    kFirstStar = 5,
    kFirstRow = 8,
    kFirstNumber = 14,
    kClearTime = kFirstNumber,
    kScreen = 20,
    kFirstValue = 21,
    kUpperTapArea = 27,
    kInnerGlow = 28,
    kLowerTapArea = 29,
    kOuterGlow = 30,
    kCover = 31,
    kGuideHighlight = 100,
};

constexpr int kRowEffect = 500038;
constexpr int kStarEffect = 400041;
constexpr int kGlintEffect = 800015;
constexpr int kStarsSound = 66;

constexpr float kCoverFadeSeconds = 0.7f;
constexpr float kRowGapSeconds = 0.3f;
constexpr engine::Point kRowEffectAnchor{1, 0.5f};
constexpr float kStarScanSpeed = 2;
constexpr float kStarPopScale = 2;
constexpr float kStarPopSeconds = 0.1f;
constexpr float kBeatSeconds = 0.2f;
constexpr float kGlowSeconds = 1.5f;
constexpr float kShakeSeconds = 0.1f;
constexpr float kShakeStrength = 5;
constexpr float kPanelPopScale = 1.05f;
constexpr float kPanelPopSeconds = 0.05f;

engine::ActionPtr pop(float scale, float seconds) {
    return engine::sequence(engine::scaleTo(seconds, scale), engine::scaleTo(seconds, 1));
}

const ModuleRegistration<BattleBalance> registration(MODULE_BATTLE_REZULT);

} // namespace

BattleBalance::BattleBalance() : GameWindow(kLayout, kPlain) {
    for (const ViewId area : {kScreen, kUpperTapArea, kLowerTapArea}) {
        onTap(area, [this] { onTapped(); });
    }
}

void BattleBalance::onOpen() {
    GameWindow::onOpen();
    m_areaId = LogicMap::getSingleton()->getAreaId();
    const auto* area = findRow<CDatasetAreaData>(m_areaId);
    if (!area) {
        // Nothing to show, but the player must be able to go on, and not before a blank white flash.
        setVisible(kCover, false);
        // Both flags are needed: without the first onTapped would ignore the tap, and without the
        // second it would run the skip instead of closing.
        m_flyInStarted = m_closable = true;
        LogicGuide::getSingleton()->registerComponent(this);
        return;
    }
    const LogicArea& result = *LogicArea::getSingleton();
    const auto* vip = findRow<CDatasetRechargeData>(LogicHeroData::getSingleton()->getActivateViplv());
    const int experience = StageRule::passExperience(*area, result.passStars);
    // The order must be that of Line, because showLine picks a figure by its line number.
    m_figures = {result.passTime,        result.passBestCombo,   experience, StageRule::vipExperience(experience, vip),
                 area->firstExtraReward, area->secondExtraReward};
    m_lineCount = area->firstExtraReward > 0 ? kLineCount : kFirstExtra;

    setText(kClearTime, StringUtil::formatTime(result.passTime, true));
    for (int line = 0; line < kLineCount; ++line) {
        setVisible(kFirstRow + line, line < m_lineCount);
        // The time shares its view id with the first number, so a 0 written here would replace the
        // text set above.
        if (line != kTime) {
            setNumber(kFirstNumber + line, 0);
        }
    }
    if (View* cover = get(kCover)) {
        cover->runAction(
            engine::sequence(engine::fadeOut(kCoverFadeSeconds), engine::hide(), engine::call([this] { flyIn(); })));
    }
}

BattleBalance::~BattleBalance() {
    // The guide was handed this pointer, so it has to be withdrawn before the window is gone.
    LogicGuide::getSingleton()->unRegisterComponent(this);
}

void BattleBalance::flyIn() {
    m_flyInStarted = true;
    setVisible(kPanel, true);
    for (int line = 0; line < m_lineCount; ++line) {
        if (View* row = get(kFirstRow + line)) {
            const auto effect = AnimAction::createByEffectID(kRowEffect);
            // The tag carries the line number to onActionOver, which reads it back to know whose
            // figure to show.
            effect->setTag(line);
            effect->setListener(this);
            row->placeEffect(kRowEffectAnchor);
            row->runEffect(
                engine::sequence(engine::delay(static_cast<float>(line) * kRowGapSeconds), effect, engine::hide()));
        }
    }
}

// Comes at the end of a row's effect. The last line has the longest delay, so its end stands for
// the whole fly-in; with four lines that is tag 3.
void BattleBalance::onActionOver(BattleAction* action) {
    const int line = action->getTag();
    showLine(line, true);
    if (line == m_lineCount - 1) {
        lightAllStars();
        canClose();
    }
}

void BattleBalance::showLine(int line, bool rolling) {
    setVisible(kFirstValue + line, true);
    // The time is finished text, so its line has no number to roll and just its value view is
    // shown.
    auto* number = line == kTime ? nullptr : get<RollBMFontView>(kFirstNumber + line);
    if (number) {
        number->rollNumber(0, m_figures[line]);
        if (!rolling) {
            number->stopRoll();
        }
    }
}

void BattleBalance::showBalanceDirect() {
    for (int line = 0; line < m_lineCount; ++line) {
        if (View* row = get(kFirstRow + line)) {
            // Drops a row effect that still waits or plays, as it would otherwise go on to report
            // to onActionOver.
            row->removeEffect();
        }
        showLine(line, false);
    }
    lightAllStars();
    canClose();
}

void BattleBalance::lightAllStars() {
    // Reads the old flag and sets it in one step. Both the last row's effect and a skipping tap
    // lead here, and a second call must not start the timers and the sound again.
    if (std::exchange(m_starsLit, true)) {
        return;
    }
    for (int star = 0; star < LogicArea::getSingleton()->passStars; ++star) {
        lightStar(kFirstStar + star);
    }
    // The stars come first, the shake follows after 0.2 seconds and the glows after 0.4.
    after(kBeatSeconds, [this] { shakeStars(); });
    after(2 * kBeatSeconds, [this] { startGlows(); });
    SoundManager::instance()->playEffectByID(kStarsSound);
}

void BattleBalance::lightStar(int id) {
    auto* star = get<ImageView>(id);
    if (!star) {
        return;
    }
    const auto sprite = engine::makeRef<LightScanSprite>("battles/star_light.png", "battles/light_mask_03.png");
    sprite->startScan(kStarScanSpeed);
    auto* picture = DrawableImage::create(this);
    picture->setImage(sprite);
    star->setImage(picture, false);
    star->setBackground("battles/star_light_bg2.png", true);
    star->runEffect(engine::sequence(AnimAction::createByEffectID(kStarEffect), engine::hide()));
    star->runAction(pop(kStarPopScale, kStarPopSeconds));
}

void BattleBalance::shakeStars() {
    for (const ViewId id : {kLeftGlint, kRightGlint}) {
        if (View* glint = get(id)) {
            glint->runEffect(AnimAction::createLoopCActionByEffectID(kGlintEffect));
        }
    }
    if (View* panel = get(kPanel)) {
        panel->runAction(ShakeViewAction::create(kShakeSeconds, kShakeStrength, ShakeType::Both));
        panel->runAction(pop(kPanelPopScale, kPanelPopSeconds));
    }
}

// The two glows run in opposite phase: while one fades in over 1.5 seconds the other fades out,
// and a full cycle takes 3 seconds.
void BattleBalance::startGlows() {
    const auto pulse = [this](ViewId id, engine::ActionPtr first, engine::ActionPtr second) {
        if (View* glow = get(id)) {
            glow->setVisible(true, true);
            glow->runAction(engine::repeatForever(engine::sequence(std::move(first), std::move(second))));
        }
    };
    pulse(kInnerGlow, engine::fadeIn(kGlowSeconds), engine::fadeOut(kGlowSeconds));
    pulse(kOuterGlow, engine::fadeOut(kGlowSeconds), engine::fadeIn(kGlowSeconds));
}

void BattleBalance::canClose() {
    m_closable = true;
    // The guide's step over the settlement asks the player to collect what it shows, so it waits for the figures.
    LogicGuide::getSingleton()->registerComponent(this);
    if (LogicGuide::getSingleton()->isRunning()) {
        setTwinkling(get<BlinkBox>(kGuideHighlight), true, kStrongTwinkle);
    }
}

void BattleBalance::onTapped() {
    if (!m_flyInStarted) {
        return;
    }
    if (!m_closable) {
        showBalanceDirect();
        return;
    }
    if (m_areaId == LogicArea::kGuideAreaId) {
        LogicGuide::getSingleton()->nextStep();
    }
    close();
    // The follow-up dialog is tied to the land battle scene; with another scene running, the
    // window closes without a successor.
    if (GameSceneManager::getInstance()->getRunningSceneID() == kLandBattleScene) {
        open(MODULE_DIALOG_BATTLE_END);
    }
}
