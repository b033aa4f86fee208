/*
 * Checks the node tree: transforms, drawing order, entering and leaving the scene, and what
 * becomes of actions and timers when nodes move. Tracer nodes append their names to one shared
 * string as they enter, leave, draw or update, and the tests compare that string with the expected
 * order. The root is entered by hand, so whatever is added below it counts as being in the running
 * scene without a director.
 */
#include "engine/scene/Node.h"

#include "engine/action/Actions.h"
#include "engine/core/Scheduler.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace engine {
namespace {

// Writes "+a" when it is entered, "-a" when it is left and "a" when it is drawn or updated.
struct Tracer : Node {
    Tracer(std::string& log, std::string id) : trace(log), name(std::move(id)) {}

    void onEnter() override {
        // The name is written before the hook and the base call, so it comes ahead of anything the
        // hook or the children write.
        trace += "+" + name;
        beforeEnter();
        Node::onEnter();
        afterEnter();
    }
    void onExit() override {
        trace += "-" + name;
        beforeExit();
        Node::onExit();
    }
    void draw(Renderer&, const Transform&) override { trace += name; }
    void update(float) override { trace += name; }

    std::string& trace;
    std::string name;
    std::function<void()> beforeEnter = [] {};
    std::function<void()> afterEnter = [] {};
    std::function<void()> beforeExit = [] {};
};

class NodeTest : public testing::Test {
protected:
    NodeTest() { m_root->onEnter(); }

    RefPtr<Tracer> tracer(const char* name) { return makeRef<Tracer>(m_trace, name); }
    Tracer* addTracer(Node& parent, const char* name, int zOrder = 0) {
        const auto child = tracer(name);
        parent.addChild(child, zOrder);
        return child.get();
    }
    std::string takeTrace() { return std::exchange(m_trace, {}); }

    // Tracers refer to this string, and some still write to it while the tree is changing.
    // Declared before the root, it is destroyed after it.
    std::string m_trace;
    RefPtr<Node> m_root = makeRef<Node>();
};

void expectNear(Point actual, Point expected) {
    EXPECT_LT(actual.distanceTo(expected), 1e-3f) << actual.x << ", " << actual.y;
}

TEST_F(NodeTest, TurnsClockwiseAboutItsAnchorAndPlacesChildrenFromItsCorner) {
    m_root->setContentSize({40, 20});
    m_root->setAnchorPoint(kAnchorCenter);
    m_root->setPosition(100, 200);
    Node* child = addTracer(*m_root, "c");
    // The anchor is the centre, so the corner lies at 100 - 20, 200 - 10.
    expectNear(child->convertToWorldSpace({}), {80, 190});

    m_root->setScale(2, 3);
    m_root->setRotation(90);
    child->setPosition(40, 20);
    // From the anchor the child is at 20, 10, which scales to 40, 30. A quarter turn clockwise
    // maps x, y to y, -x, giving 30, -40, and adding the position gives 130, 160.
    expectNear(child->convertToWorldSpace({}), {130, 160});
    expectNear(child->convertToNodeSpace({133, 158}), {1, 1});
    expectNear(m_root->getBoundingBox().origin(), {70, 160});
}

TEST_F(NodeTest, NoPointLiesInANodeScaledToNothing) {
    m_root->setScale(0);
    // A scale of zero cannot be inverted. Falling back to 0, 0 would put the point inside the
    // rectangle and make an invisible node touchable.
    EXPECT_FALSE(Rect(0, 0, 100, 100).contains(m_root->convertToNodeSpace({})));
}

TEST_F(NodeTest, DrawsByZOrderThenOrderOfAddingWhileTheChildListStaysPut) {
    const auto parent = tracer("P");
    Node* a = addTracer(*parent, "a", 5);
    addTracer(*parent, "b", -1);
    Node* c = addTracer(*parent, "c");
    addTracer(*c, "x");
    addTracer(*parent, "d");
    parent->visit(Renderer::instance(), {});
    // Negative orders come before the parent itself and the rest after it, with equal orders in
    // the order of adding.
    EXPECT_EQ(takeTrace(), "bPcxda");

    a->setZOrder(0);
    c->setVisible(false);
    parent->visit(Renderer::instance(), {});
    // Now level with d, a still goes first because it was added first, not because of when its
    // order changed. Hiding c hides x as well.
    EXPECT_EQ(takeTrace(), "bPad");
    EXPECT_EQ(parent->getChildren().front(), a);
}

TEST_F(NodeTest, ChildrenAddedWhileEnteringAreEnteredOnce) {
    const auto parent = tracer("P");
    parent->beforeEnter = [&] { addTracer(*parent, "a"); };
    parent->afterEnter = [&] { addTracer(*parent, "b"); };
    addTracer(*parent, "c")->beforeEnter = [&] { addTracer(*parent, "d"); };
    m_root->addChild(parent);
    // While P is not yet running, a only joins the list and waits for its turn. By the time c
    // enters, P is running, so d enters at once and must not be entered again when the walk over
    // the children reaches it.
    EXPECT_EQ(takeTrace(), "+P+c+d+a+b");
}

TEST_F(NodeTest, HooksMayRemoveTheirOwnNodeASiblingOrTheParent) {
    Node* parent = addTracer(*m_root, "P");
    auto group = tracer("G");
    Tracer* a = addTracer(*group, "a");
    Tracer* b = addTracer(*group, "b");
    Tracer* c = addTracer(*group, "c");
    // The tree holds the only references, so a must be kept alive while its own hook removes it.
    // Its sibling b is removed before its turn and leaves no trace, yet the walk still has to
    // reach c.
    a->beforeEnter = [=] {
        a->removeFromParent();
        b->removeFromParent();
    };
    c->beforeExit = [=] { parent->removeFromParent(); };
    parent->addChild(std::move(group));
    EXPECT_EQ(takeTrace(), "+P+G+a-a+c");

    c->removeFromParent();
    // Leaving c takes the whole parent out from inside the hook, and c must not be left a second
    // time when G goes.
    EXPECT_EQ(takeTrace(), "-c-P-G");
    EXPECT_TRUE(m_root->getChildren().empty());
}

TEST_F(NodeTest, MovingToAnotherParentKeepsActionsAndCleaningUpDropsThemInTheSubtree) {
    const auto node = tracer("n");
    Node* child = addTracer(*node, "c");
    child->runAction(delay(1));
    m_root->addChild(node);
    addTracer(*m_root, "P")->addChild(node);
    // Moving a running node leaves the old place and enters the new one, for the whole subtree,
    // but without the clean-up that would drop the action.
    EXPECT_EQ(takeTrace(), "+n+c+P-n-c+n+c");
    EXPECT_EQ(child->getActionCount(), 1);

    m_root->removeChild(node.get());
    EXPECT_TRUE(node->isRunning()) << "it is not that node's child";
    node->removeFromParent();
    EXPECT_EQ(child->getActionCount(), 0);
}

TEST_F(NodeTest, RefusesToBecomeItsOwnDescendant) {
    // Accepting this would close a loop in the tree, and any walk up or down it would never end.
    addTracer(*m_root, "c")->addChild(m_root);
    EXPECT_EQ(m_root->getParent(), nullptr);
}

TEST_F(NodeTest, TimersCountOnlyInTheSceneAndUpdatesOutlastACleanUp) {
    const auto scheduler = makeRef<Scheduler>();
    const auto node = tracer("u");
    node->scheduleUpdate();
    node->schedule(2, [&](float) { m_trace += "T"; });
    // Both registrations were made before the scheduler was replaced, so they have to move over to
    // the new one.
    node->setScheduler(scheduler);
    const auto stepTwice = [&] {
        m_trace.clear();
        scheduler->update(1);
        scheduler->update(1);
        return takeTrace();
    };
    EXPECT_EQ(stepTwice(), "");
    m_root->addChild(node);
    // The two seconds stepped outside the scene did not count: the timer still needs two full
    // steps after entering.
    EXPECT_EQ(stepTwice(), "uuT");
    node->removeFromParent();
    EXPECT_EQ(stepTwice(), "");
    m_root->addChild(node);
    // Removal cleaned the timer up but kept the per-frame update, which resumes as soon as the
    // node is back.
    EXPECT_EQ(stepTwice(), "uu");
}

TEST_F(NodeTest, ANodeOutlivesTheTimerThatRemovesIt) {
    Tracer* node = addTracer(*m_root, "n");
    // Fetched before stepping, because the node may be gone once its timer has run.
    Scheduler& scheduler = node->getScheduler();
    node->scheduleOnce(0, [node] {
        // This drops the last reference held by the tree, yet the next line still uses the node,
        // so the scheduler must hold it during the call. Without clean-up the update stays
        // registered, but it does not run for a node that has left.
        node->removeFromParent(false);
        node->trace += "!";
    });
    node->scheduleUpdate();
    scheduler.update(1);
    EXPECT_EQ(takeTrace(), "+n-n!");
}

} // namespace
} // namespace engine
