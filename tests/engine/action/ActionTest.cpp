/*
 * Runs actions on nodes through a manager that is stepped by hand, and compares the values,
 * progress and order of callbacks with what the timing demands. Most tests use a coloured dot at
 * (10, 10), a probe that records each progress it is given, and short notes added to one trace
 * string. The later tests let callbacks remove nodes, clear the manager or run actions again while
 * a step is under way. What such a callback starts must wait for a later step.
 */
#include "engine/action/ActionManager.h"
#include "engine/action/Actions.h"
#include "engine/scene/Colorable.h"
#include "engine/scene/Node.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::ElementsAre;

// Opacity and colour start at 100, between the ends of their range, so that changes in either
// direction show.
struct Dot : Node, Colorable {
    Color3B getColor() const override { return color; }
    void setColor(Color3B value) override { color = value; }
    std::uint8_t getOpacity() const override { return opacity; }
    void setOpacity(std::uint8_t value) override { opacity = value; }

    Color3B color{100, 100, 100};
    std::uint8_t opacity = 100;
};

struct Probe : Cloneable<Probe> {
    using Cloneable::Cloneable;

    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        ++starts;
    }
    void update(float progress) override {
        seen.push_back(progress);
        onUpdate();
    }
    // The hook comes last because it may run this same action again, which the base class's stop
    // would otherwise undo.
    void stop() override {
        Action::stop();
        ++stops;
        onStop();
    }

    std::vector<float> seen;
    int starts = 0;
    int stops = 0;
    // The hooks start as empty lambdas because calling an empty std::function throws.
    std::function<void()> onUpdate = [] {};
    std::function<void()> onStop = [] {};
};

class ActionTest : public testing::Test {
protected:
    ActionTest() { m_root->onEnter(); }

    // The parent keeps the dot alive once the local reference is gone, so the returned pointer is
    // good only while something still holds the node.
    Dot* addDot() {
        const auto dot = makeRef<Dot>();
        dot->setActionManager(m_manager);
        dot->setPosition(10, 10);
        m_root->addChild(dot);
        return dot.get();
    }
    void step(float dt, int times = 1) {
        for (int i = 0; i < times; ++i)
            m_manager->update(dt);
    }
    ActionPtr note(const char* text) {
        return call([this, text] { m_trace += text; });
    }

    RefPtr<ActionManager> m_manager = makeRef<ActionManager>();
    RefPtr<Node> m_root = makeRef<Node>();
    // This must stay below the manager and the root: members are initialized in the order of
    // declaration, and addDot uses both.
    Dot* m_dot = addDot();
    std::string m_trace;
};

// These readers share one signature, so that the table below can hold them as plain function
// pointers.
float x(Dot& dot) {
    return dot.getPositionX();
}
float y(Dot& dot) {
    return dot.getPositionY();
}
float scaleY(Dot& dot) {
    return dot.getScaleY();
}
float rotation(Dot& dot) {
    return dot.getRotation();
}
float opacity(Dot& dot) {
    return dot.opacity;
}
float red(Dot& dot) {
    return dot.color.r;
}

TEST_F(ActionTest, EachActionAndItsCloneReachTheirValuesAtHalfTimeAndAtTheEnd) {
    // The first case runs this action itself, so the eased cases wrap clones, made before anything
    // has run.
    const ActionPtr right = moveBy(1, {100, 0});
    const Bezier arch{{0, 80}, {40, 80}, {40, 0}};
    // Values are absolute, from a start of 10. The jump is at 10 + 5 + 40 = 55 halfway; the double
    // jump is just landing then, at 5. The turn to 350 goes the short way, to -10. Easing in by 2
    // gives 0.5² = 0.25 of the way, so 35. Tinting by 200 stops at 255, as does the overshooting
    // fade. The reversed spawn waits first, because its shorter member is filled up to the full
    // second and the filling is reversed too.
    const struct {
        const char* name;
        ActionPtr action;
        float (*read)(Dot&);
        float half, end;
    } cases[] = {
        {"moveBy", right, x, 60, 110},
        {"moveBy reversed", right->reverse(), x, -40, -90},
        {"moveTo", moveTo(1, {0, 50}), y, 30, 50},
        {"jumpBy", jumpBy(1, {0, 10}, 40, 1), y, 55, 20},
        {"jumpTo", jumpTo(1, {0, 0}, 40, 2), y, 5, 0},
        {"bezierBy", bezierBy(1, arch), y, 70, 10},
        {"bezierBy reversed", bezierBy(1, arch)->reverse(), x, -10, -30},
        {"bezierTo", bezierTo(1, arch), y, 61.25f, 0},
        {"scaleTo", scaleTo(1, 5, 3), scaleY, 2, 3},
        {"scaleBy reversed", scaleBy(1, 4)->reverse(), scaleY, 0.625f, 0.25f},
        {"rotateBy", rotateBy(1, -720), rotation, -360, -720},
        {"rotateTo", rotateTo(1, 350), rotation, -5, -10},
        {"fadeIn", fadeIn(1), opacity, 127, 255},
        {"fadeOut", fadeOut(1), opacity, 127, 0},
        {"fadeTo", fadeTo(1, 200), opacity, 150, 200},
        {"tintTo", tintTo(1, kBlack), red, 50, 0},
        {"tintBy", tintBy(1, 200, 0, 0), red, 200, 255},
        {"easeIn", easeIn(right->clone(), 2), x, 35, 110},
        {"easeOut", easeOut(right->clone(), 2), x, 80.71f, 110},
        {"easeIn reversed", easeIn(right->clone(), 2)->reverse(), x, -65, -90},
        {"easeBackIn", easeBackIn(right->clone()), x, 1.23f, 110},
        {"easeBackOut", easeBackOut(right->clone()), x, 118.77f, 110},
        {"easeBounceOut", easeBounceOut(right->clone()), x, 86.56f, 110},
        {"overshooting fade", easeBackOut(fadeIn(1)), opacity, 255, 255},
        {"eased spawn", easeBackOut(spawn(right->clone(), placeBy({1, 0}))), x, 119.77f, 111},
        {"eased sequence", easeIn(sequence(moveBy(0.5f, {100, 0}), moveBy(0.5f, {2, 0})), 2), x, 60, 112},
        {"spawn reversed", spawn(delay(1), moveBy(0.5f, {8, 0}))->reverse(), x, 10, 2},
        {"sequence reversed", sequence(delay(0.5f), moveBy(0.5f, {8, 0}))->reverse(), x, 2, 2},
        {"repeat", repeat(moveBy(0.1f, {1, 0}), 10), x, 15, 20},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // Both are made before the loop begins, so the clone copies an action that has not run.
        // Each gets a new dot and so the same starting values.
        for (const ActionPtr& action : {each.action, each.action->clone()}) {
            Dot* dot = addDot();
            dot->runAction(action);
            // A quarter is exact in binary, so four steps add up to exactly one second.
            step(0.25f, 2);
            EXPECT_NEAR(each.read(*dot), each.half, 0.01f);
            step(0.25f, 2);
            EXPECT_NEAR(each.read(*dot), each.end, 0.01f);
            EXPECT_EQ(dot->getActionCount(), 0);
        }
    }
}

// Each move must add its own share to the current position. If both wrote a position worked out
// from their start, the later one would wipe out the other.
TEST_F(ActionTest, RelativeMovesAddUp) {
    m_dot->runAction(spawn(moveBy(1, {100, 0}), moveBy(0.5f, {0, 40})));
    step(0.25f, 4);
    EXPECT_EQ(m_dot->getPosition(), Point(110, 50));
}

TEST_F(ActionTest, FadesPassOverNodesWithoutColour) {
    m_root->setActionManager(m_manager);
    m_root->runAction(sequence(fadeOut(1), setSubtreeOpacity(7)));
    // The root has no colour, so its fade merely takes up its second, and the dot stays at 100 for
    // 0.98 s. The fiftieth step must end the fade even if the sum of 0.02 steps misses 1 by a
    // rounding error.
    step(0.02f, 49);
    EXPECT_EQ(m_dot->opacity, 100);
    step(0.02f);
    EXPECT_EQ(m_dot->opacity, 7);
}

TEST_F(ActionTest, StartsAtOnceButAdvancesOnlyInTheSceneUnpausedAndAtTheManagersRate) {
    // This reference keeps the dot alive while it has no parent.
    const RefPtr<Dot> dot = m_dot;
    const auto probe = makeRef<Probe>(1);
    dot->removeFromParent();
    dot->runAction(probe);
    EXPECT_EQ(probe->starts, 1);
    step(0.25f);
    m_root->addChild(dot);
    dot->pauseActions();
    step(0.25f);
    dot->resumeActions();
    m_manager->setRate(3);
    step(0.25f, 3);
    // Two of the steps do not count, one outside the scene and one paused. At rate 3 a step of
    // 0.25 is worth 0.75, and the next is cut off at 1.
    EXPECT_THAT(probe->seen, ElementsAre(0.75f, 1));
    EXPECT_EQ(probe->stops, 1);
}

// One node's actions run ahead of a manager that is slowed almost to a stop; what they start meanwhile, and the other
// nodes, wait for its own steps.
TEST_F(ActionTest, ANodesActionsAdvanceAloneWhateverTheManagersRate) {
    Dot* other = addDot();
    other->runAction(moveBy(1, {100, 0}));
    m_dot->runAction(sequence(moveBy(0.5f, {100, 0}), note("a"), call([this] { m_dot->runAction(note("b")); })));
    m_manager->setRate(0.001f);
    m_dot->advanceActions(0.25f);
    EXPECT_FLOAT_EQ(x(*m_dot), 60);
    m_dot->advanceActions(0.25f);
    EXPECT_FLOAT_EQ(x(*m_dot), 110);
    EXPECT_EQ(m_trace, "a") << "what it started waits for the next step";
    EXPECT_FLOAT_EQ(x(*other), 10);
    step(0.02f);
    EXPECT_EQ(m_trace, "ab");
    // At this rate a step of 0.02 is worth 0.00002 s, which moves the other dot by 0.002. The note
    // needs no time and so runs at any rate.
    EXPECT_NEAR(x(*other), 10.002f, 1e-4f);
}

TEST_F(ActionTest, RemovalIsSilentButADirectStopEndsTheRunOnce) {
    const auto probe = makeRef<Probe>(1);
    m_dot->runAction(tagged(3, sequence(probe)));
    step(0.5f);
    m_dot->stopActionByTag(3);
    step(1);
    // Taking an action off its node does not call stop on it or on its members.
    EXPECT_EQ(probe->stops, 0);

    m_dot->runAction(probe);
    step(0.25f);
    probe->stop();
    step(1);
    EXPECT_THAT(probe->seen, ElementsAre(0.5f, 0.25f));
    EXPECT_EQ(probe->stops, 1);
    // After the direct stop nothing but the test itself may still hold the probe.
    EXPECT_EQ(probe->getReferenceCount(), 1);
}

TEST_F(ActionTest, RunningAnActionElsewhereTakesItFromItsNode) {
    Dot* other = addDot();
    // An action has one target at a time, so stopping everything on its former node must not touch
    // it.
    other->runAction(m_dot->runAction(moveBy(1, {100, 0})));
    m_dot->stopAllActions();
    step(0.5f);
    EXPECT_EQ(x(*m_dot), 10);
    EXPECT_EQ(x(*other), 60);
}

TEST_F(ActionTest, AMemberMayLengthenItselfEvenOnItsLastStep) {
    const auto probe = makeRef<Probe>(1);
    // The pointer is raw because a counted one, kept in the probe's own hook, would keep the probe
    // alive for ever.
    probe->onUpdate = [raw = probe.get()] { raw->setDuration(2); };
    m_dot->runAction(sequence(probe, note("next")));
    step(1);
    step(0.5f);
    EXPECT_EQ(m_trace, "");
    step(0.5f);
    // The end is judged after the update: at 1 s the length has become 2, so the run goes on at
    // 1.5 / 2 = 0.75 and the next member waits.
    EXPECT_THAT(probe->seen, ElementsAre(1, 0.75f, 1));
    EXPECT_EQ(m_trace, "next");
}

TEST_F(ActionTest, RepeatingForeverRestartsEachLapWithTheOvershoot) {
    const auto probe = makeRef<Probe>(1);
    m_dot->runAction(repeatForever(probe));
    step(0.75f, 2);
    step(2);
    // After 1.5 s the first lap is closed with 1 and the second stands at 0.5. The step of 2 s
    // then finishes that lap, runs a whole third and leaves the fourth at 0.5.
    EXPECT_THAT(probe->seen, ElementsAre(0.75f, 1, 0.5f, 1, 1, 0.5f));
    EXPECT_EQ(probe->starts, 4);
}

TEST_F(ActionTest, ActionsOfNoLengthFinishAndDoNotHangARepeat) {
    m_dot->runAction(repeatForever(sequence(delay(0), note("f"))));
    m_dot->runAction(
        sequence(repeat(note("r"), 2), repeat(note("never"), 0), sequence(), spawn(), ActionPtr(), note(".")));
    step(0.02f, 2);
    // A lap of no length would fit into a step endlessly, so it runs once a step: one f in each of
    // the two. Repeating zero times, empty groups and a null action are passed over.
    EXPECT_EQ(m_trace, "frr.f");
    EXPECT_EQ(m_dot->getActionCount(), 1);
}

TEST_F(ActionTest, CallbacksMayDestroyTheirOwnNodeAndOthers) {
    Dot* other = addDot();
    const auto removeBoth = [other](Node& self) {
        self.removeFromParent();
        other->removeFromParent(false);
        // The tag is written after the removal, so the node has to live until the callback
        // returns.
        self.setTag(1);
    };
    m_dot->runAction(repeatForever(spawn(sequence(callWithTarget(removeBoth), note("rest")), note("beside"))));
    m_dot->runAction(note("own"));
    other->runAction(note("other"));
    addDot()->runAction(sequence(note("bystander"), removeSelf()));
    step(1, 2);
    // The first action removes both dots, and nothing more of theirs may run, not even in the same
    // step. The bystander still gets its turn.
    EXPECT_EQ(m_trace, "bystander");
    EXPECT_TRUE(m_root->getChildren().empty());
}

TEST_F(ActionTest, ACallbackMayClearTheManagerAndWhatItStartsWaitsForTheNextStep) {
    m_dot->runAction(call([this] {
        // This empties the manager in the middle of its own step: the old note, due in the same
        // step, must not run, and the new one waits for the next.
        m_manager->removeAllActions();
        m_dot->runAction(note("new"));
    }));
    addDot()->runAction(note("old"));
    step(1);
    EXPECT_EQ(m_trace, "");
    step(1);
    EXPECT_EQ(m_trace, "new");
}

TEST_F(ActionTest, AnActionMayRunItselfAgainFromItsEndOrFromInside) {
    const auto probe = makeRef<Probe>(1);
    probe->onStop = [this, raw = probe.get()] { m_dot->runAction(raw); };
    m_dot->runAction(probe);
    // The callback captures this variable by reference, because the pointer is known only once
    // runAction has returned.
    Action* loop = nullptr;
    loop = m_dot->runAction(sequence(delay(1), note("x"), call([&] { m_dot->runAction(loop); }), note("never")));
    step(0.5f, 4);
    EXPECT_THAT(probe->seen, ElementsAre(0.5f, 1, 0.5f, 1));
    // Running the sequence again from its third member starts it over, so the fourth is never
    // reached. Two seconds hold two rounds of one second each.
    EXPECT_EQ(m_trace, "xx");
}

} // namespace
} // namespace engine
