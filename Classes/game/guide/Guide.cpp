#include "game/guide/Guide.h"

#include "app/SchedulerManager.h"
#include "app/ui/custom/ShadeLayout.h"
#include "data/records/GuideRecords.h"
#include "engine/input/TouchDispatcher.h"
#include "landbattle/controller/ControllerMainPlayer.h"
#include "landbattle/entity/LandHero.h"
#include "logic/logicBattle/LogicBattleAI.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicTask/LogicTask.h"

#include <utility>

namespace {

constexpr int kSkipButtonId = 2000;

const ModuleRegistration<Guide> registration(MODULE_GUIDE);

bool drawsStep(GuideStepKind kind) {
    return kind == GuideStepKind::Prompt || kind == GuideStepKind::Action;
}

// The hero's in a fight, or null.
ControllerMainPlayer* fighter() {
    const LandHero* hero = LogicHeroData::hero();
    return hero ? dynamic_cast<ControllerMainPlayer*>(hero->getController()) : nullptr;
}

} // namespace

Guide::Guide() {
    every(SchedulerManager::kEveryFrame, [this] { onFrame(); });
}

void Guide::showStep(const CDatasetNewbie_guideData* row) {
    m_row = row;
    m_touchedStep = -1;
    m_acted = false;
    draw();
    standStill();
}

void Guide::standStill() const {
    // A finger or key that still holds the stick from the last step walks her no further: she stands while the player
    // reads. It keeps the stick, so that she walks again once the player has done what the step asks. Where the step
    // lets the stick through, moving it walks her too; elsewhere the stick lies under the shade like the rest.
    ControllerMainPlayer* controller = fighter();
    if (!controller) {
        return;
    }
    // A step that has her walk up to the slimes has her meet them: she keeps to the path as she walks, and cannot pass
    // them deeper in the field, out of reach of her blow.
    controller->keepToThePath(LogicGuide::getSingleton()->isWatchingTheHero());
    const RudderView* stick = controller->getRudder();
    if (stick && shade() && shade()->passesAt(stick->getRestingBox().center())) {
        controller->standAtRudder();
    } else {
        controller->holdAtRudder();
    }
}

void Guide::draw() {
    resetUI();
    const CDatasetNewbie_guideData* row = m_row;
    if (!row || !drawsStep(row->kind)) {
        return;
    }
    setScreen(row->screenName);
    parseShade(row->shadeColor);
    parseSencils(row->stencils);
    lightTheSubject();
    parseGestures(row->gestures);
    parseArrows(row->arrows);
    parseArrowTexts(row->arrowTexts);
    parseBtnSkips(row->skipButtons);
    parsePromptTexts(row->promptTexts);
}

void Guide::notify(ShadeLayout* /*shade*/) {
    m_touchedStep = LogicGuide::getSingleton()->getCurrentIndex();
    m_touchId = engine::TouchDispatcher::instance().getLatestTouchId();
}

void Guide::passed(ShadeLayout* /*shade*/) {
    m_acted = true;
    if (ControllerMainPlayer* controller = fighter()) {
        controller->followRudder();
    }
}

void Guide::onClick(View* view) {
    if (view->getId() == kSkipButtonId) {
        LogicGuide::getSingleton()->skipGuide();
    }
}

void Guide::onFrame() {
    // Like any node's, the overlay's update pauses while it is off the screen.
    if (!m_row || !root()->getParent()) {
        return;
    }
    // A window that opens scales in, and a menu slides out: the holes and arrows go with the views that they name.
    if (targetsMoved()) {
        draw();
    }
    keepPromptsClear();
    if (LogicGuide::getSingleton()->isRunning()) {
        advanceAfterTouch();
        holdTheFight();
    }
}

void Guide::holdTheFight() const {
    bool& paused = LogicBattleAI::getSingleton()->aiPaused;
    if (m_row->kind == GuideStepKind::Story || m_row->kind == GuideStepKind::Action) {
        paused = true;
    } else if (m_row->kind == GuideStepKind::Prompt && !LogicTask::getSingleton()->isTheaterPlaying()) {
        // A prompt asks for a touch on what it points at: the slimes do not hit a player who is still reading it. One
        // that waits for her to walk up to them keeps them where they are until she is there, so that she finds them
        // before her, where the step after it has her strike.
        paused = !m_acted || LogicGuide::getSingleton()->isWatchingTheHero();
    }
}

void Guide::advanceAfterTouch() {
    if (m_touchedStep < 0 || engine::TouchDispatcher::instance().isDown(m_touchId)) {
        return;
    }
    // Does nothing when the control under the hole has moved the guide on already.
    LogicGuide::getSingleton()->nextStepFrom(std::exchange(m_touchedStep, -1));
}
