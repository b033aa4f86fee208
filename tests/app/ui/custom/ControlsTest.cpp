/*
 * Drives an on-screen joystick and a skill button with simulated fingers and checks what they
 * report. The fixture is the listener of both views, and its callbacks append words to one shared
 * log, so a test can check the order of events across the two controls. The cool-down is read from
 * the label that the button draws, and time moves on only through the stepping helpers.
 */
#include "app/RPGGame.h"
#include "app/ui/custom/ColdDownView.h"
#include "app/ui/custom/RudderView.h"
#include "engine/text/Label.h"
#include "logic/logicSetting/LogicSetting.h"
#include "tests/support/GameTest.h"

#include <fmt/core.h>

#include <string>
#include <vector>

using engine::Point;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

enum Finger { kLeftThumb, kRightThumb };
constexpr Point kRest{168, 128};

class ControlsTest : public GameTest, public RudderView::Listener, public ColdDownView::CDListener {
protected:
    void SetUp() override {
        launch(kDesignScreen);
        show(R"(<GravityLayout width="match_parent" height="match_parent" background="gradient:ff2c3a52,ff3a3022,0,-1">
                  <RudderView id="1"/>
                  <ColdDownView id="2" gravity="right_bottom" margin="0,60,60,0" click_size="90"
                                icon_normal="qmgui/battle/skill_rim.png" sound="click:sound/effect/click.ogg"
                                icon_pressed="qmgui/battle/skill_rim_pressed.png"
                                icon_highlight="qmgui/battle/skill_highlight.png"/>
                </GravityLayout>)");
        rudder = view<RudderView>(1);
        rudder->setListener(this);
        button = view<ColdDownView>(2);
        button->setListener(this);
        button->setSkillIcon("qmgui/icon/big_diamond_icon.png");
    }

    void onMoving(float x, float y) override { log.push_back(fmt::format("{:.2f} {:.2f}", x, y)); }
    void onCancel() override { log.emplace_back("rest"); }
    // The returned value decides whether the press counts: true lets the cool-down start, false
    // leaves the button ready.
    bool onColdDownClick(ColdDownView*) override {
        log.emplace_back("down");
        return accepts;
    }
    void onColdUpClick(ColdDownView*) override { log.emplace_back("up"); }
    void onColdCancelClick(ColdDownView*) override { log.emplace_back("cancel"); }

    // Looks at the button's direct children alone and takes the first visible label. A hidden
    // label counts as no countdown, hence the empty result once the button is ready.
    std::string countdown() const {
        for (const auto& child : button->getNode()->getChildren()) {
            if (const auto* label = dynamic_cast<engine::Label*>(child.get()); label && label->isVisible())
                return label->getText();
        }
        return "";
    }

    RudderView* rudder = nullptr;
    ColdDownView* button = nullptr;
    bool accepts = true;
    std::vector<std::string> log;
};

TEST_F(ControlsTest, TheJoystickAndASkillButtonWorkUnderTwoFingers) {
    press(kRest, kLeftThumb);
    // The finger goes 200 to the right, but the knob stops 70 from its centre. The listener gets a
    // direction of length 1, not the distance.
    moveTo(kRest + Point(200, 0), kFrameSeconds, kLeftThumb);
    EXPECT_EQ(rudder->getPointerPosition(), kRest + Point(70, 0));
    press(centerOf(button), kRightThumb);
    // (30, 33) has the unit vector (0.67, 0.74), yet the log shows 0.71 0.71: the direction snaps
    // to the diagonal.
    moveTo(kRest + Point(30, 33), kFrameSeconds, kLeftThumb);
    release(kRightThumb);
    stepSeconds(0.5f);
    screenshot("controls");
    release(kLeftThumb);

    EXPECT_THAT(log, ElementsAre("0.00 0.00", "1.00 0.00", "down", "0.71 0.71", "up", "rest"));
    EXPECT_EQ(rudder->getPointerPosition(), kRest);
}

TEST_F(ControlsTest, AnUnlockedJoystickComesToTheFirstFingerAndIgnoresOthers) {
    LogicSetting::getSingleton()->setLockRudderPos(false);
    // This touch begins too far right to be taken, and sliding into the joystick's side later does
    // not make it count.
    drag({600, 100}, {300, 100});
    press({300, 200}, kLeftThumb);
    press({100, 100}, kRightThumb);
    moveTo({50, 100}, kFrameSeconds, kRightThumb);
    release(kRightThumb);
    EXPECT_EQ(rudder->getCenter(), Point(300, 200));

    // The left finger is still down here. After stop() its move and release must report nothing,
    // and as the log is never emptied, the check below covers the whole test.
    rudder->stop();
    moveTo({350, 200}, kFrameSeconds, kLeftThumb);
    release(kLeftThumb);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(ControlsTest, ASkillButtonCountsDownAndIsDeafUntilReady) {
    // Setting the time starts nothing; the accepted tap that follows does.
    button->setColdTime(3);
    tapAt(centerOf(button));
    EXPECT_EQ(countdown(), "3");
    EXPECT_EQ(sounds().size(), 1);

    // Five seconds would outlast the three-second cool-down if it ran on during the pause. The
    // second tap therefore still meets a busy button and adds nothing to the log.
    game().setPaused(true);
    stepSeconds(5);
    game().setPaused(false);
    tapAt(centerOf(button));
    waitUntil([&] { return countdown() == "0.5"; });
    EXPECT_THAT(log, ElementsAre("down", "up"));

    stepSeconds(0.6f);
    EXPECT_TRUE(button->isReady());
    EXPECT_EQ(countdown(), "");
}

TEST_F(ControlsTest, ARefusedOrDisabledButtonStartsNoCoolDown) {
    accepts = false;
    tapAt(centerOf(button));
    EXPECT_TRUE(button->isReady());

    stepSeconds(0.2f);
    const engine::Color4B colored = pixelAt(centerOf(button));
    button->setColdViewEnable(false);
    const engine::Color4B gray = pixelAt(centerOf(button));
    EXPECT_GT(colored.b, colored.r + 30);
    EXPECT_NEAR(gray.b, gray.r, 8);
    // The log holds a single "down" and "up", both from the refused tap. The disabled button
    // passes on neither, and a refused press makes no sound.
    tapAt(centerOf(button));
    EXPECT_THAT(log, ElementsAre("down", "up"));
    EXPECT_THAT(sounds(), IsEmpty());
}

} // namespace
