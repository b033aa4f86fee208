// Runs the newbie guide: the ordered steps of the guide table, each shown when the screen that it names is present.
// Screens announce themselves as components; the steps fire named events on this module's own set, which the battle
// HUD, the town and the dialogs answer. Progress is kept per role in UserGuide.xml, and resumed within three days.
#pragma once

#include "logic/Logic.h"
#include "logic/logicGuide/GuideStep.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IGuideComponent;
struct EventTask;

class LogicGuide : public Logic<LogicGuide> {
public:
    // Fired by the steps, by name.
    enum Event {
        kHideNormalAttack = 1,
        kShowNormalAttack,
        kHideRudder,
        kShowRudder,
        kHideFirstSkill,
        kShowFirstSkill,
        kHideSecondSkill,
        kShowSecondSkill,
        kHideDrug,
        kExpandMenu,
        kShrinkMenu,
        kAddBossShip,
        kBackCamera,
        kSubscriberHeroPos,
        kHideMisc,
        kDialogPrompt,
        kNpcPrompt,
        kTransmitPrompt,
        kRemoveLandArrow,
        kDisableScroll,
        kEnableScroll,
        kBackpackDefaultEquip,
        kTwinkleSkillOne,
        kTwinkleSkillTwo,
        kReturnToMainCity,
        kSkipGuide,
        // Not a step's: the last step is done, or the guide was skipped.
        kGuideFinished,
    };

    static constexpr int kNextStep = -1;
    // How long saved progress may be resumed.
    static constexpr std::uint64_t kResumeMilliseconds = 3ull * 24 * 60 * 60 * 1000;

    void init() override;
    void reset() override { resetData(); }
    void destory() override;

    // At entering the game, once the hero's role data is there: decides whether the guide runs, and asks the server
    // for the first map accordingly.
    void checkSkipGuide();

    void setUp();
    void start(int index) { nextStep_impl(index); }
    // kNextStep: the step after the current one. Nothing unless the guide runs.
    void nextStep(int index = kNextStep);
    // From a touch in a notifying hole of the overlay: advances the shown step, unless something else already has.
    void nextStepFrom(int index);

    void registerComponent(IGuideComponent* component);
    void unRegisterComponent(IGuideComponent* component);
    // The screen of that name that registered last and is still present, or null.
    IGuideComponent* findComponent(std::string_view name) const;

    void skipGuide();
    // Skipped or finished; also before a role's progress has been read.
    bool isSkipGuide() const { return m_skipped; }
    bool isRunning() const { return m_running; }
    // The steps have been built from the table.
    bool isSetUp() const { return !m_steps.empty(); }
    // While a step lies over the screen, only its holes take touches, and the town's own taps wait.
    bool isBlockingInput() const { return m_running && m_overlayShown; }
    int getCurrentIndex() const { return m_currentIndex; }
    int getTargetIndex() const { return m_targetIndex; }
    // The step shown last, or null.
    const GuideStep* getCurrentStep() const;
    // The step shown moves on by where the hero walks, not at a touch.
    bool isWatchingTheHero() const;

    void fireEvent_String(std::string_view name);
    std::optional<int> getEventType(std::string_view name) const;
    // 0 when no step has that id.
    int getStepIndexBySequence(int stepId) const;
    void uninstall();

private:
    void resetData();
    void nextStep_impl(int index);
    void finishStep(GuideStep& step);
    void showScreenMask(int index);
    void onGuideFinish();
    void resumeAt(int savedStepId);
    // The id of the table's first step that saves progress, or 0.
    int firstSavePoint() const;
    void holdBattleMessages(bool hold);

    void onSceneBegin();
    void onSceneEnd();
    void onTaskEvent(const EventTask& event);

    int m_currentIndex = -1;
    int m_targetIndex = 0;
    bool m_running = false;
    bool m_skipped = true;
    bool m_holdingBattle = false;
    bool m_overlayShown = false;
    std::map<std::string, int, std::less<>> m_eventTypes;
    std::vector<GuideStep> m_steps;
    // Present screens, whether the guide runs or not, newest last: a step may come after its screen.
    std::vector<IGuideComponent*> m_components;
};
