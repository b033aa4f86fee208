/*
 * Sends touches to views in a launched game and checks which view gets them, with what state,
 * clicks and sounds; measuring and clipping are tested as well. The fixture is itself the click
 * listener and collects ids in clicks, while DraggedGroup collects the motions that reach the
 * group rather than a child. Both logs together tell who handled a touch.
 */
#include "app/GameScene.h"
#include "app/ui/base/Attributes.h"
#include "app/ui/base/ContainerView.h"
#include "app/ui/base/TouchIntercepter.h"
#include "app/ui/widget/FrameLayout.h"
#include "engine/input/TouchDispatcher.h"
#include "tests/support/GameTest.h"

#include <functional>
#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Motion = TouchEvent::TouchMotion;

class DraggedGroup : public FrameLayout {
public:
    explicit DraggedGroup(GameContext* context)
        : FrameLayout(context, {{"width", "match_parent"}, {"height", "match_parent"}, {"touchable", "true"}}) {}

    std::vector<Motion> motions;

private:
    // The detector decides when the group takes a touch away from its child; until then motions
    // stays empty.
    bool isInterceptTouchEvent(const TouchEvent& event) override { return m_detector.isInterceptTouchEvent(event); }
    bool onTouch(const TouchEvent& event) override {
        motions.push_back(event.motion);
        return true;
    }

    TouchIntercepter m_detector;
};

class CountingView : public View {
public:
    using View::View;
    int measures = 0;

private:
    void onMeasure(MeasureMode, float, MeasureMode, float) override { ++measures; }
};

class ViewTest : public GameTest, public View::OnClickListener {
protected:
    void SetUp() override { launch(kDesignScreen); }

    void onClick(View* view) override {
        // Noted first, since afterClick may destroy the view.
        clicks.push_back(view->getId());
        afterClick(view);
    }

    View* makeButton(int id, float left = 0) {
        auto* button = new View(&scene(), {{"sound", "click:sound/effect/click.ogg"}});
        button->setLayoutParams({.width = 100, .height = 100, .margin = {.left = left}});
        button->setId(id);
        button->setOnClickListener(this);
        return button;
    }

    DraggedGroup* showGroup(std::initializer_list<View*> children) {
        auto* group = new DraggedGroup(&scene());
        for (View* child : children)
            group->addChild(child);
        show(group);
        return group;
    }

    std::vector<int> clicks;
    std::function<void(View*)> afterClick = [](View*) {};
};

// The button stays pressed while the finger is outside, and lifting it there resets the state
// without a click or a sound.
TEST_F(ViewTest, AClickNeedsTheFingerToLiftInsideTheView) {
    View* button = makeButton(1);
    show(button);

    press(centerOf(button));
    moveTo({500, 300});
    EXPECT_EQ(button->getState(), DrawableState::Pressed);
    release();
    EXPECT_EQ(button->getState(), DrawableState::Normal);
    EXPECT_THAT(clicks, IsEmpty());
    EXPECT_THAT(sounds(), IsEmpty());

    tap(button);
    EXPECT_THAT(clicks, ElementsAre(1));
    EXPECT_THAT(sounds(), ElementsAre(testing::EndsWith("click.ogg")));
}

TEST_F(ViewTest, DisabledWinsOverSelectedWhichWinsOverPressed) {
    show(
        R"(<FrameLayout id="1" width="99" height="99"><View id="2" state_as_parent="true"/><View id="3"/></FrameLayout>)");
    View* button = view(1);
    button->setOnClickListener(this);

    button->setSelected(true);
    press(centerOf(button));
    EXPECT_EQ(view(2)->getState(), DrawableState::Selected);
    EXPECT_EQ(view(3)->getState(), DrawableState::Normal);
    release();

    button->setEnabled(false);
    EXPECT_EQ(button->getState(), DrawableState::Disabled);
    tapAt(centerOf(button));
    // This one click comes from the release while selected; the tap on the disabled button adds
    // none.
    EXPECT_THAT(clicks, ElementsAre(1));
}

// The unforced request does not call onMeasure again, yet the exact width of 70 is taken. The
// height stays 0, as AtMost leaves it to onMeasure, which sets none here.
TEST_F(ViewTest, IsMeasuredOnceForEachForcedRequestButTakesAnExactSize) {
    auto* view = new CountingView(&scene());
    view->measure(View::MeasureMode::Unspecified, 0, View::MeasureMode::Unspecified, 0);
    view->requestLayout(false);
    view->measure(View::MeasureMode::Exactly, 70, View::MeasureMode::AtMost, 50);
    EXPECT_EQ(view->measures, 1);
    EXPECT_EQ(view->getMeasuredWidth(), 70);
    EXPECT_EQ(view->getMeasuredHeight(), 0);

    view->requestLayout(true);
    view->measure(View::MeasureMode::Exactly, 70, View::MeasureMode::AtMost, 50);
    EXPECT_EQ(view->measures, 2);
}

// Children are sorted by the last argument, equal ones in the order they were added, and the last
// is on top. The three share one place, so the taps reach c, then a once c is hidden, then b once
// a is removed.
TEST_F(ViewTest, TheTopmostChildThatTakesATouchGetsIt) {
    DraggedGroup* group = showGroup({});
    View* a = makeButton(1);
    View* b = makeButton(2);
    View* c = makeButton(3);
    group->addChild(a, {}, 5);
    group->addChild(b, {}, 2);
    group->addChild(c, {}, 5);
    EXPECT_THAT(group->getChildren(), ElementsAre(b, a, c));
    // The group was shown empty, so the buttons still have to be laid out before centerOf can find
    // them.
    step(2);

    tapAt(centerOf(a));
    c->setVisible(false, false);
    tapAt(centerOf(a));
    a->removeFromParent();
    tapAt(centerOf(b));
    EXPECT_THAT(clicks, ElementsAre(3, 1, 2));
    EXPECT_THAT(group->motions, IsEmpty());
}

// The limit lies between 7.5 and 7.8. Past it the button loses the touch without a click, and the
// group gets a Down in place of the move, so that its own touch starts with one.
TEST_F(ViewTest, AGroupTakesOverADragButNotAWobble) {
    View* button = makeButton(1);
    DraggedGroup* group = showGroup({button});
    const engine::Point start = centerOf(button);

    drag(start, start + engine::Point(7.5f, 0));
    EXPECT_THAT(clicks, ElementsAre(1));

    press(start);
    moveTo(start + engine::Point(7.8f, 0));
    EXPECT_EQ(button->getState(), DrawableState::Normal);
    release();
    EXPECT_THAT(clicks, ElementsAre(1));
    EXPECT_THAT(group->motions, ElementsAre(Motion::Down, Motion::Up));
}

// No step lies between the first two touches, so the second finger is ignored. Two frames later it
// takes over: the left button is reset, and lifting the first finger no longer clicks it.
TEST_F(ViewTest, ASecondFingerTakesOverUnlessItLandsInTheSameTick) {
    View* left = makeButton(1);
    View* right = makeButton(2, 200);
    showGroup({left, right});

    engine::TouchDispatcher& fingers = engine::TouchDispatcher::instance();
    fingers.beginTouch(0, centerOf(left));
    fingers.beginTouch(1, centerOf(right));
    EXPECT_EQ(right->getState(), DrawableState::Normal);
    fingers.endTouch(1, centerOf(right));
    step(2);

    fingers.beginTouch(1, centerOf(right));
    EXPECT_EQ(left->getState(), DrawableState::Normal);
    fingers.endTouch(0, centerOf(left));
    fingers.endTouch(1, centerOf(right));
    EXPECT_THAT(clicks, ElementsAre(2));
}

TEST_F(ViewTest, AListenerMayDestroyTheViewAndItsGroup) {
    View* button = makeButton(1);
    DraggedGroup* group = showGroup({button});
    const WeakView watched(button);
    afterClick = [&](View* clicked) {
        scene().removeObject(group);
        scene().removeObject(clicked);
    };

    // Taken beforehand, as the button is gone after the first tap. The second tap finds nothing to
    // click.
    const engine::Point center = centerOf(button);
    tapAt(center);
    tapAt(center);
    EXPECT_THAT(clicks, ElementsAre(1));
    EXPECT_FALSE(watched);
}

// Destroying the child has to take it out of the group as well, even in the middle of a touch, and
// the release then clicks nothing.
TEST_F(ViewTest, AViewDestroyedUnderAFingerLeavesItsGroup) {
    View* button = makeButton(1);
    DraggedGroup* group = showGroup({button});
    press(centerOf(button));
    scene().removeObject(button);
    release();
    EXPECT_THAT(group->getChildren(), IsEmpty());
    EXPECT_THAT(clicks, IsEmpty());
}

// The white child is 300 by 300 and spills out of its 100 by 100 parent, so the two outer points
// tell which sides are clipped. Horizontal clipping cuts at the left and right alone, which leaves
// the point below white.
TEST_F(ViewTest, ClipsAndFadesItsContent) {
    show(R"(<FrameLayout id="1" width="100" height="100" margin="100,0,0,100">
              <View width="300" height="300" background="color_layer:ffffffff"/>
            </FrameLayout>)");
    ClipNode* node = view(1)->getNode();
    const engine::Point inside = centerOf(view(1));
    const engine::Point beside = inside + engine::Point(100, 0);
    const engine::Point below = inside - engine::Point(0, 100);

    node->setClipEnabled(true);
    EXPECT_EQ(pixelAt(inside).r, 255);
    EXPECT_EQ(pixelAt(beside).r + pixelAt(below).r, 0);
    node->setClipType(ClipNode::ClipType::Horizontal);
    EXPECT_EQ(pixelAt(beside).r, 0);
    EXPECT_EQ(pixelAt(below).r, 255);

    node->setOpacity(128);
    // White at an opacity of 128 over black gives about 128, with 2 allowed for rounding.
    EXPECT_NEAR(pixelAt(inside).r, 128, 2);
}

} // namespace
