// An element of the scene tree: it places, owns and draws its children, and runs actions and timers.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/core/RefPtr.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Action;
class ActionManager;
class Renderer;
class Scheduler;
class ShaderProgram;
struct Touch;
enum class TimerId : std::uint64_t;

// A node's position is where its anchor lies in the parent, measured from the parent's bottom-left corner.
// Scale and rotation act about the anchor. A node may remove itself, or any other, from any of its callbacks.
class Node : public Object {
public:
    using Children = std::vector<RefPtr<Node>>;

    static constexpr int kNoTag = -1;

    Node();
    Node(const Node&) = delete;
    ~Node() override;

    // Placement

    // Actions and the single-axis forms go through these two; a subclass may draw itself somewhere else by
    // handing another point to Node::setPosition. (An override hides the (x, y) form: add a using-declaration.)
    virtual Point getPosition() const { return m_position; }
    virtual void setPosition(Point position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    float getPositionX() const { return getPosition().x; }
    float getPositionY() const { return getPosition().y; }
    void setPositionX(float x) { setPosition(x, getPositionY()); }
    void setPositionY(float y) { setPosition(getPositionX(), y); }

    // As a fraction of the content size; the bottom-left corner at first.
    Point getAnchorPoint() const { return m_anchor; }
    Point getAnchorPointInPoints() const { return {m_anchor.x * m_size.width, m_anchor.y * m_size.height}; }
    virtual void setAnchorPoint(Point anchor);

    Size getContentSize() const { return m_size; }
    virtual void setContentSize(Size size);

    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float x, float y);
    void setScaleX(float x) { setScale(x, m_scaleY); }
    void setScaleY(float y) { setScale(m_scaleX, y); }

    // Degrees, clockwise.
    float getRotation() const { return m_rotation; }
    void setRotation(float degrees);

    // The node's own flag; a hidden node hides its subtree.
    bool isVisible() const { return m_visible; }
    virtual void setVisible(bool visible) { m_visible = visible; }
    // Fades the node and its subtree as one, over the opacities of their own: kOpaque draws them as they are, and
    // touches reach them either way.
    std::uint8_t getGroupOpacity() const { return m_groupOpacity; }
    void setGroupOpacity(std::uint8_t opacity) { m_groupOpacity = opacity; }
    // A raised subtree is drawn not among its siblings but over everything else under the nearest ancestor that
    // gathers raised subtrees, in the order they were met; it still moves, fades and hides with its parent. Without
    // such an ancestor it is drawn in its place. The gathering ancestor is best inside any clip, which the raised
    // subtrees are drawn outside of.
    bool isRaised() const { return m_raised; }
    void setRaised(bool raised) { m_raised = raised; }
    bool gathersRaised() const { return m_gathersRaised; }
    void setGathersRaised(bool gathers) { m_gathersRaised = gathers; }

    // Spaces. A node's own space starts at its bottom-left corner; the world is the window.

    const Transform& getTransformToParent() const;
    Transform getTransformToWorld() const;
    Point convertToWorldSpace(Point local) const;
    Point convertToNodeSpace(Point world) const;
    Point convertTouchToNodeSpace(const Touch& touch) const;
    // The content's bounds in the parent, and in the window.
    Rect getBoundingBox() const;
    Rect getWorldBoundingBox() const;

    // Tree

    // The shorter forms keep the child's z-order and tag. A child that has a parent is moved, with its actions.
    void addChild(RefPtr<Node> child);
    void addChild(RefPtr<Node> child, int zOrder);
    void addChild(RefPtr<Node> child, int zOrder, int tag);

    // Cleaning up drops the subtree's actions and timers; otherwise they go on when it is next in the scene.
    // Removing what is not a child does nothing.
    void removeChild(Node* child, bool cleanUp = true);
    void removeChildByTag(int tag, bool cleanUp = true);
    void removeAllChildren(bool cleanUp = true);
    void removeFromParent(bool cleanUp = true);

    Node* getParent() const { return m_parent; }
    Node* getChildByTag(int tag) const;
    // In the order of adding, whatever their z-order.
    const Children& getChildren() const { return m_children; }
    // This node, then its descendants, depth first. The visitor must not change the tree.
    void forEachInSubtree(const std::function<void(Node&)>& visitor);

    // Children are drawn by rising z-order, the negative ones behind their parent, equal ones in order of adding.
    int getZOrder() const { return m_zOrder; }
    void setZOrder(int zOrder);

    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Life cycle. Overrides call the base.

    // True while the node is under the running scene.
    bool isRunning() const { return m_running; }
    virtual void onEnter();
    virtual void onExit();
    virtual void cleanup();

    // Drawing. The tree must not change while it is drawn.

    // Draws the subtree, if it is visible.
    virtual void visit(Renderer& renderer, const Transform& parentToWorld);
    // Draws this node alone; `toWorld` maps its own space to the window.
    virtual void draw(Renderer& renderer, const Transform& toWorld);

    // While one lives, each node that Node::visit draws is shown to it just before it draws, in the order of drawing:
    // for checks of what is drawn over what. One at a time.
    class DrawWitness {
    public:
        explicit DrawWitness(std::function<void(const Node&)> sees);
        ~DrawWitness();
        DrawWitness(const DrawWitness&) = delete;
        DrawWitness& operator=(const DrawWitness&) = delete;

    private:
        friend class Node;
        std::function<void(const Node&)> m_sees;
    };

    // Borrowed from a cache that outlives the node; null is the renderer's standard program.
    ShaderProgram* getProgram() const { return m_program; }
    virtual void setProgram(ShaderProgram* program) { m_program = program; }

    // Actions. One starts at once, and advances while the node is running and its actions are not paused.
    // Stopping one here only drops it: its stop() is not called.

    Action* runAction(RefPtr<Action> action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    int getActionCount() const;
    void pauseActions() { m_actionsPaused = true; }
    void resumeActions() { m_actionsPaused = false; }
    bool areActionsPaused() const { return m_actionsPaused; }
    // Brings the node's actions on by `dt` at once, whatever the manager's rate: the node runs ahead of the rest.
    void advanceActions(float dt);

    // The director's, unless another is set. Changing it drops the node's actions.
    ActionManager& getActionManager();
    void setActionManager(RefPtr<ActionManager> manager);

    // Timers. They count while the node is running, and end with it.

    // Asks for update(dt) at every step of the scheduler. Unlike a timer, the request outlasts a clean-up.
    void scheduleUpdate();
    void unscheduleUpdate();
    TimerId schedule(float interval, std::function<void(float)> callback);
    TimerId scheduleOnce(float delay, std::function<void()> callback);
    void unschedule(TimerId id);

    // The director's, unless another is set. Changing it takes the node's timers along.
    Scheduler& getScheduler();
    void setScheduler(RefPtr<Scheduler> scheduler);

private:
    void drawSelf(Renderer& renderer, const Transform& toWorld);
    void updateTransform() const;
    const std::vector<Node*>& childrenInDrawOrder();
    bool isParentRunning() const { return m_parent && m_parent->m_running; }
    void enterIfDue();
    void exitIfDue();
    void startUpdateTimer();
    void syncTimersWithScene();

    Point m_position;
    Point m_anchor;
    Size m_size;
    float m_scaleX = 1;
    float m_scaleY = 1;
    float m_rotation = 0;
    mutable Transform m_toParent;
    mutable bool m_transformStale = false;

    bool m_visible = true;
    bool m_raised = false;
    bool m_gathersRaised = false;
    std::uint8_t m_groupOpacity = kOpaque;
    bool m_running = false;
    bool m_inTransition = false; // Inside onEnter or onExit.
    bool m_actionsPaused = false;
    int m_zOrder = 0;
    int m_tag = kNoTag;

    Node* m_parent = nullptr;
    Children m_children;
    std::vector<Node*> m_drawOrder; // Empty when it has to be sorted again.
    ShaderProgram* m_program = nullptr;

    RefPtr<ActionManager> m_actionManager; // Both are null until needed.
    RefPtr<Scheduler> m_scheduler;
    TimerId m_updateTimer{};
};

} // namespace engine
