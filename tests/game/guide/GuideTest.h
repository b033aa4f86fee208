// The fixture for scenarios of the newbie guide: a new hero who is led through it, with the keys of the desktop to
// walk and fight as a player would.
#pragma once

#include "app/DisplayManager.h"
#include "app/ui/base/View.h"
#include "app/ui/base/ViewGroup.h"
#include "app/ui/custom/BlinkBox.h"
#include "app/ui/custom/ShadeLayout.h"
#include "app/ui/widget/NodeHostView.h"
#include "app/ui/widget/WrappedTextView.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/battle/BattleHudIds.h"
#include "game/city/CityViews.h"
#include "game/common/DialogCommon.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicGuide/UserGuideXml.h"
#include "tests/support/KeyboardHero.h"
#include "tests/support/ScreenAreas.h"
#include "tests/support/StageTest.h"

#include <SDL_scancode.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

class GuideTest : public StageTest {
protected:
    enum Step {
        kShipStep = 1,
        kCameraStep,
        kWalkStep,
        kAttackStep,
        kRewardStep,
        kReturnStep,
        kNpcStep,
        kTalkStep,
        kBagStep = 11,
        kBagOpenStep,
    };
    enum ViewId {
        kSettlement = 20,
        kContinue = 29,
        kReturn = 3,
        kSkipButton = 2000,
        kNpcList = 4,
        kBagClose = 1,
        kBagSlot = 3101
    };
    enum SettlementId { kExperience = 16, kTimeValue = 21, kComboValue, kExperienceValue, kVipValue };

    static LogicGuide& guide() { return *LogicGuide::getSingleton(); }

    // The step that is shown and not yet done, or 0.
    static int shownStep() {
        const GuideStep* step = guide().getCurrentStep();
        return step && !step->finished ? step->getStepId() : 0;
    }
    bool waitForStep(int stepId, float timeout = kWaitSeconds, Where where = Where::current()) {
        return waitUntil([stepId] { return shownStep() == stepId; }, timeout, where);
    }

    // The shown step lies on that control, whatever the window's size: a hole fits what it draws and no other hole is
    // cut, the step's frame or sparks are centred on it, and each arrow stands close beside what it draws, pointing
    // across it.
    void expectTheStepOn(int controlId, Where where = Where::current()) {
        const testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()),
                                         fmt::format("the guide's step at control {}", controlId));
        const View* control = view(controlId, where);
        const View* overlay = window(MODULE_GUIDE).root();
        ASSERT_TRUE(control && overlay);
        const engine::Rect box = control->getNode()->getWorldBoundingBox();
        // What the control draws within its box: the stick's pad, not the whole square that takes its touches.
        const engine::Rect pixels = engine::drawnBoundsOf(*control->getNode()).intersection(box);
        const engine::Rect drawn = pixels.isEmpty() ? box : pixels;
        const engine::Size window = DisplayManager::getInstance()->getWindowSize();
        const float s = DisplayManager::getInstance()->getScale();
        int holes = 0;
        int arrows = 0;
        const auto look = [&](const auto& self, const View& part) -> void {
            if (const auto* shade = dynamic_cast<const ShadeLayout*>(&part)) {
                for (const ShadeLayout::stSencilMisc& hole : shade->getHoles()) {
                    const bool round = hole.kind & (ShadeLayout::kSparklingCircle | ShadeLayout::kPlainCircle);
                    // A round hole's width is its radius.
                    const engine::Rect lit =
                        round ? engine::Rect(hole.x - hole.width, window.height - hole.y - hole.height, 2 * hole.width,
                                             2 * hole.height)
                              : engine::Rect(hole.x, window.height - hole.y - hole.height, hole.width, hole.height);
                    // A hole over the whole screen lets the player tap anywhere; it says nothing of the control.
                    const bool onControl =
                        hole.width < window.width / 2 && lit.center().distanceTo(drawn.center()) <= 1;
                    holes += onControl;
                    // Whatever else the step lets through stays dimmed, and so does what stands beside the control,
                    // such as the hero beside the stick.
                    const bool cut = hole.kind & ShadeLayout::kCut;
                    EXPECT_TRUE(onControl || !cut)
                        << "an undimmed box at (" << hole.x << ", " << hole.y << ") beside the control";
                    // A round one holds the whole of it, so it passes the shorter sides.
                    const float margin = 1 + (round ? std::abs(drawn.width - drawn.height) / 2 : 0);
                    const bool fits = lit.minX() >= drawn.minX() - margin && lit.maxX() <= drawn.maxX() + margin &&
                                      lit.minY() >= drawn.minY() - margin && lit.maxY() <= drawn.maxY() + margin;
                    EXPECT_TRUE(!onControl || !cut || fits)
                        << "an undimmed box of " << lit.width << " x " << lit.height << " round the control's "
                        << drawn.width << " x " << drawn.height;
                }
            } else if (dynamic_cast<const BlinkBox*>(&part) && isShown(&part)) {
                EXPECT_LE(part.getNode()->getWorldBoundingBox().center().distanceTo(box.center()), 1)
                    << "a highlight off the control";
            } else if (dynamic_cast<const NodeHostView*>(&part)) {
                ++arrows;
                const engine::Rect arrow = part.getNode()->getWorldBoundingBox();
                EXPECT_TRUE((arrow.midX() >= drawn.minX() && arrow.midX() <= drawn.maxX()) ||
                            (arrow.midY() >= drawn.minY() && arrow.midY() <= drawn.maxY()))
                    << "an arrow that points past the control";
                const float gap = std::max({drawn.minX() - arrow.maxX(), arrow.minX() - drawn.maxX(),
                                            drawn.minY() - arrow.maxY(), arrow.minY() - drawn.maxY()});
                // Its tip comes within a few points, whichever way it bobs.
                EXPECT_GE(gap, 0) << "an arrow over the control";
                EXPECT_LE(gap, 25 * s) << "an arrow far from the control";
            }
            if (const auto* group = dynamic_cast<const ViewGroup*>(&part)) {
                for (const View* child : group->getChildren()) {
                    self(self, *child);
                }
            }
        };
        look(look, *overlay);
        EXPECT_EQ(holes, 1) << "no hole over the control";
        EXPECT_GE(arrows, 1) << "no arrow at the control";
    }

    // A level-1 hero on an account of his own, who has never played.
    devserver::Role& rookie() {
        allowGuide();
        return newHero();
    }

    void useKeys() { m_keys.emplace(); }

    // Walks to the nearest foe and strikes it, until `done`.
    bool fightUntil(const std::function<bool()>& done, Where where = Where::current()) {
        const bool met = waitUntil(
            [&] {
                if (!m_keys->fightNearestFoe()) {
                    m_keys->releaseAll();
                }
                return done();
            },
            120, where);
        m_keys->releaseAll();
        return met;
    }

    // Plays the shore battle from the ship's landing to the way back to town.
    void playTheShore() {
        fightOnTheShore();
        if (HasFatalFailure()) {
            return;
        }
        tap(kReturn);
        // The loot left on the sand is asked about.
        if (dialog().find(DialogCommon::kRightButton)) {
            tap(DialogCommon::kRightButton);
        }
        ASSERT_TRUE(waitForScene(kCityScene));
    }

    // From the shore's opening along the path, up to the guide's pointer at the attack button.
    void walkToTheSlimes() {
        ASSERT_TRUE(waitForStep(kWalkStep, 30));
        useKeys();
        m_keys->hold(SDL_SCANCODE_D, true);
        ASSERT_TRUE(waitForStep(kAttackStep));
        m_keys->releaseAll();
    }

    // The same, with the key to walk still held when the pointer comes up.
    void walkToTheSlimesHoldingOn() {
        ASSERT_TRUE(waitForStep(kWalkStep, 30));
        useKeys();
        m_keys->hold(SDL_SCANCODE_D, true);
        ASSERT_TRUE(waitForStep(kAttackStep));
        settle();
    }

    // As the view that shows the text wraps it, each line without its spaces at the ends.
    std::vector<std::string> shownLinesOf(std::string_view text) const {
        std::vector<std::string> shown;
        if (const auto* view = dynamic_cast<const WrappedTextView*>(findText(text))) {
            for (const WrappedTextView::Line& line : view->getLines()) {
                std::string joined;
                for (const engine::Label* label : line.labels) {
                    joined += label->getText();
                }
                const std::size_t from = joined.find_first_not_of(' ');
                shown.push_back(
                    from == std::string::npos ? "" : joined.substr(from, joined.find_last_not_of(' ') + 1 - from));
            }
        }
        return shown;
    }

    // Every text of the guide's step that wraps, as shown: no line break leaves a word of a sentence alone, at a line's
    // end away from the rest of its sentence, or at a line's start away from what came before it.
    void expectTheStepsTextsWrapWhole(std::string_view where) const {
        const auto endsASentence = [](std::string_view word) {
            return !word.empty() && (word.back() == '.' || word.back() == '!' || word.back() == '?');
        };
        const auto wordsOf = [](const std::string& line) {
            std::vector<std::string> words;
            std::istringstream in(line);
            for (std::string word; in >> word;) {
                words.push_back(word);
            }
            return words;
        };
        std::vector<const WrappedTextView*> texts;
        const std::function<void(const View*)> collect = [&](const View* view) {
            if (const auto* text = dynamic_cast<const WrappedTextView*>(view)) {
                texts.push_back(text);
            }
            if (const auto* group = dynamic_cast<const ViewGroup*>(view)) {
                for (const View* child : group->getChildren()) {
                    collect(child);
                }
            }
        };
        ASSERT_TRUE(isOpen(MODULE_GUIDE)) << where;
        collect(window(MODULE_GUIDE).root());
        for (const WrappedTextView* text : texts) {
            std::vector<std::vector<std::string>> lines;
            std::string shown;
            for (const WrappedTextView::Line& line : text->getLines()) {
                std::string joined;
                for (const engine::Label* label : line.labels) {
                    joined += label->getText();
                }
                lines.push_back(wordsOf(joined));
                shown += joined + " | ";
            }
            for (std::size_t i = 1; i < lines.size(); ++i) {
                const auto& before = lines[i - 1];
                const auto& after = lines[i];
                if (before.empty() || after.empty() || endsASentence(before.back())) {
                    continue;
                }
                EXPECT_FALSE(endsASentence(after.front())) << where << ": a sentence's last word alone: " << shown;
                EXPECT_FALSE(before.size() == 1 || endsASentence(before[before.size() - 2]))
                    << where << ": a sentence's first word alone: " << shown;
            }
        }
    }

    // Up to the guide's pointer at the way back to town.
    void fightOnTheShore() {
        walkToTheSlimes();
        if (HasFatalFailure()) {
            return;
        }
        settle();
        expectTheStepOn(BattleHud::kAttack);
        for (const LandMonster* crab : entities().monsters) {
            EXPECT_FALSE(
                screen_areas::shownArea(*crab).intersects(view(BattleHud::kAttack)->getNode()->getWorldBoundingBox()))
                << "a crab under the button that the guide points at";
        }
        EXPECT_THAT(shownLinesOf("Something moves in the grass. Tap to strike!"), testing::Contains("Tap to strike!"))
            << "the call to strike is cut across its lines";
        screenshot("guide_attack");
        tap(BattleHud::kAttack);
        ASSERT_TRUE(fightUntil([this] { return isOpen(MODULE_BATTLE_REZULT); }));
        ASSERT_TRUE(waitForStep(kRewardStep));
        // The tip asks the player to collect what the panel shows, so it comes once every line is there.
        for (const int value : {kTimeValue, kComboValue, kExperienceValue, kVipValue}) {
            EXPECT_TRUE(isShown(value)) << "the settlement's value " << value << " under the tip";
        }
        EXPECT_NE(textOf(kExperience), "0");
        stepSeconds(1);
        expectTheStepOn(kContinue);
        screenshot("guide_reward");
        tap(kSettlement);
        ASSERT_TRUE(waitForStep(kReturnStep));
        settle();
        expectTheStepOn(kReturn);
        screenshot("guide_return");
    }

    // Plays the guide's steps in town, from the talk with the elder to the bag, which ends it.
    void playTheTown() {
        ASSERT_TRUE(waitForStep(kNpcStep));
        ASSERT_TRUE(waitUntil([this] { return !isShown(city::kCover); })) << "the town fades in from black";
        tap(city::kNavigation);
        ASSERT_TRUE(waitUntil([this] { return isOpen(MODULE_NPCTASK); }));
        ASSERT_TRUE(waitForStep(kTalkStep));
        while (isOpen(MODULE_NPCTASK) && window(MODULE_NPCTASK).find(kNpcList)) {
            tapItem(kNpcList, 0);
            settle();
        }
        ASSERT_TRUE(waitForStep(kBagStep));
        tap(kBagSlot);
        ASSERT_TRUE(waitForStep(kBagOpenStep));
        settle();
        tap(kBagClose);
        ASSERT_TRUE(waitUntil([] { return guide().isSkipGuide(); }));
        settle();
    }

    std::optional<KeyboardHero> m_keys;
};
