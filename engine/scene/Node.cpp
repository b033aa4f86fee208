/*
 * Keeps a tree of nodes, works out where each one stands, draws it, and hands its actions and
 * timers to a manager and a scheduler. Placement setters mark the local transform stale, and the
 * next reader rebuilds it. Parents own their children, while the link back to the parent is a bare
 * pointer that removal or the parent's destructor resets. Tree changes lead to enterIfDue() and
 * exitIfDue(), which run the virtual hooks; a hook may alter the tree again, so the code around it
 * holds references and looks at the parent afresh.
 */
#include "engine/scene/Node.h"

#include "engine/action/ActionManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Climbs the parent links, so a node counts as within itself; addChild() relies on that to refuse
// both a node and its ancestors, which would close the tree into a loop.
bool isWithin(const Node* node, const Node* root) {
    while (node && node != root)
        node = node->getParent();
    return node != nullptr;
}

// Walks the children that the node has now, whatever the visitor does to the tree; those that leave are skipped.
template <class Visitor>
void forEachPresentChild(Node& parent, Visitor visitor) {
    // A visitor may drop the last outside reference to the parent, and the test in the loop still
    // needs it.
    const RefPtr<Node> keepAlive(&parent);
    // A copy, because a visitor that adds or removes children would invalidate iterators into the
    // live list. Children added meanwhile are not visited.
    const Node::Children children = parent.getChildren();
    for (const auto& child : children) {
        if (child->getParent() == &parent)
            visitor(*child);
    }
}

} // namespace

Node::Node() = default;

Node::~Node() {
    // Managers are addressed with this node as the key, so its entries have to go while the node
    // still exists.
    stopAllActions();
    if (m_scheduler)
        m_scheduler->unscheduleAll(this);

    // All children lose their parent before the first onExit runs, so no hook can reach this
    // half-destroyed node through getParent(). The local list keeps them alive until the hooks are
    // done.
    const Children children = std::exchange(m_children, {});
    for (const auto& child : children)
        child->m_parent = nullptr;
    for (const auto& child : children)
        child->exitIfDue();
}

// Placement

void Node::setPosition(Point position) {
    m_position = position;
    m_transformStale = true;
}

void Node::setAnchorPoint(Point anchor) {
    m_anchor = anchor;
    m_transformStale = true;
}

void Node::setContentSize(Size size) {
    m_size = size;
    m_transformStale = true;
}

void Node::setScale(float x, float y) {
    m_scaleX = x;
    m_scaleY = y;
    m_transformStale = true;
}

void Node::setRotation(float degrees) {
    m_rotation = degrees;
    m_transformStale = true;
}

// Spaces

const Transform& Node::getTransformToParent() const {
    if (m_transformStale)
        updateTransform();
    return m_toParent;
}

void Node::updateTransform() const {
    Transform transform = Transform::scaling(m_scaleX, m_scaleY);
    if (m_rotation != 0) {
        const float cosine = std::cos(toRadians(m_rotation));
        const float sine = std::sin(toRadians(m_rotation));
        transform = {cosine * m_scaleX, -sine * m_scaleX, sine * m_scaleY, cosine * m_scaleY};
    }
    // The linear part alone is applied here, since tx and ty are not set yet. With size 100 by 40,
    // anchor (0.5, 0.5), scale 2 and position (300, 200), the anchor lies (100, 40) from the
    // corner, which puts the corner at (200, 160).
    const Point corner = m_position - transform.apply(getAnchorPointInPoints());
    transform.tx = corner.x;
    transform.ty = corner.y;
    m_toParent = transform;
    m_transformStale = false;
}

Transform Node::getTransformToWorld() const {
    // The right-hand transform acts first: a point goes from this node to its parent, then on up
    // to the root. Nothing is cached beyond each local transform, so a moved ancestor needs no
    // notice to its descendants.
    return m_parent ? m_parent->getTransformToWorld() * getTransformToParent() : getTransformToParent();
}

Point Node::convertToWorldSpace(Point local) const {
    return getTransformToWorld().apply(local);
}

Point Node::convertToNodeSpace(Point world) const {
    return getTransformToWorld().inverted().apply(world);
}

Point Node::convertTouchToNodeSpace(const Touch& touch) const {
    return convertToNodeSpace(touch.position);
}

Rect Node::getBoundingBox() const {
    return getTransformToParent().apply(Rect(Point(), m_size));
}

Rect Node::getWorldBoundingBox() const {
    return getTransformToWorld().apply(Rect(Point(), m_size));
}

// Tree

void Node::addChild(RefPtr<Node> child) {
    // Read into a local before the move, which leaves `child` empty. The null test lets a null
    // child get as far as the full form, where it is logged.
    const int zOrder = child ? child->m_zOrder : 0;
    addChild(std::move(child), zOrder);
}

void Node::addChild(RefPtr<Node> child, int zOrder) {
    const int tag = child ? child->m_tag : kNoTag;
    addChild(std::move(child), zOrder, tag);
}

// `child` is a copy of its own: it keeps the child alive while it enters, and cannot be the caller's reference into the
// old parent's children.
void Node::addChild(RefPtr<Node> child, int zOrder, int tag) { // NOLINT(performance-unnecessary-value-param)
    if (!child || isWithin(this, child.get())) {
        logError("cannot add {} to a node", child ? "itself or an ancestor" : "a null child");
        return;
    }
    // Passing false keeps the actions and timers, so that a moved child carries them to its new
    // parent.
    while (child->m_parent) // Its onExit may find it yet another parent.
        child->removeFromParent(false);

    child->m_parent = this;
    child->m_zOrder = zOrder;
    child->m_tag = tag;
    m_children.push_back(child);
    m_drawOrder.clear();
    // Last, so that onEnter finds the child fully in place. It does nothing while this node is not
    // running; onEnter() of this node brings the child in later.
    child->enterIfDue();
}

void Node::removeChild(Node* child, bool cleanUp) {
    // By identity first, because what is no longer a child may no longer exist.
    const auto found = std::ranges::find(m_children, child, &RefPtr<Node>::get);
    if (found == m_children.end())
        return;
    // The child's onExit may release the last outside reference to this node, whose members are
    // still used below.
    const RefPtr<Node> self(this);
    const RefPtr<Node> leaving = *found;

    // The exit comes before the detaching, so onExit can still reach its parent. The hook may
    // itself detach or move the child, hence the test that follows.
    leaving->exitIfDue();
    if (leaving->m_parent == this) {
        leaving->m_parent = nullptr;
        std::erase(m_children, leaving);
        m_drawOrder.clear();
    }
    // While onExit ran, an addChild() elsewhere could not enter the child because m_inTransition
    // was set, so the entry is made up for here. A child moved this way is not cleaned up,
    // whatever `cleanUp` says.
    if (leaving->m_parent)
        leaving->enterIfDue(); // Its onExit has moved it elsewhere.
    else if (cleanUp)
        leaving->cleanup();
}

void Node::removeChildByTag(int tag, bool cleanUp) {
    // An unknown tag yields null, which matches no child, as addChild() refuses null ones.
    removeChild(getChildByTag(tag), cleanUp);
}

void Node::removeAllChildren(bool cleanUp) {
    forEachPresentChild(*this, [&](Node& child) { removeChild(&child, cleanUp); });
}

void Node::removeFromParent(bool cleanUp) {
    if (m_parent)
        m_parent->removeChild(this, cleanUp);
}

// Finds the first match in the order of adding. Untagged children all carry kNoTag, so asking for
// that value gives null and not an arbitrary one of them.
Node* Node::getChildByTag(int tag) const {
    const auto found = std::ranges::find(m_children, tag, &Node::m_tag);
    return tag != kNoTag && found != m_children.end() ? found->get() : nullptr;
}

void Node::forEachInSubtree(const std::function<void(Node&)>& visitor) {
    visitor(*this);
    for (const auto& child : m_children)
        child->forEachInSubtree(visitor);
}

void Node::setZOrder(int zOrder) {
    // The sorted list belongs to the parent; an unchanged value leaves it valid and spares the
    // sort.
    if (std::exchange(m_zOrder, zOrder) != zOrder && m_parent)
        m_parent->m_drawOrder.clear();
}

// Life cycle

void Node::onEnter() {
    // Set before the children are visited, because enterIfDue() on a child asks whether its parent
    // is running.
    m_running = true;
    syncTimersWithScene();
    forEachPresentChild(*this, [](Node& child) { child.enterIfDue(); });
}

void Node::onExit() {
    // Cleared first, so that a child added by one of the hooks below does not enter a subtree that
    // is leaving.
    m_running = false;
    syncTimersWithScene();
    forEachPresentChild(*this, [](Node& child) { child.exitIfDue(); });
}

void Node::cleanup() {
    stopAllActions();
    if (m_scheduler)
        m_scheduler->unscheduleAll(this);
    // unscheduleAll() has dropped the update timer too, but m_updateTimer still records the
    // request, so a fresh timer is made and its new id stored.
    if (m_updateTimer != TimerId::None)
        startUpdateTimer();
    forEachPresentChild(*this, [](Node& child) { child.cleanup(); });
}

// The two hooks never nest on one node: a node that is removed during its onEnter gets its onExit afterwards.
void Node::enterIfDue() {
    if (m_running || m_inTransition || !isParentRunning())
        return;
    m_inTransition = true;
    onEnter();
    m_inTransition = false;
    // A removal during onEnter could not call onExit because of m_inTransition. It is called now,
    // which keeps the two hooks paired.
    if (!isParentRunning())
        exitIfDue();
}

void Node::exitIfDue() {
    if (!m_running || m_inTransition)
        return;
    m_inTransition = true;
    onExit();
    m_inTransition = false;
}

// Drawing

namespace {

// Drawing is put off, so the transform and fade in force where the subtree was met are recorded
// with it.
struct RaisedSubtree {
    Node* node;
    Transform parentToWorld;
    std::uint8_t fade;
};

// The raised subtrees met under each gathering node that is being drawn, the innermost last. The lists keep their
// memory from frame to frame; the tree does not change while it is drawn, so the pointers hold.
struct Gatherings {
    std::vector<std::vector<RaisedSubtree>> lists;
    // The number of lists in use; with 2 open, new subtrees go to lists[1]. Lists beyond that are
    // idle but keep their memory.
    std::size_t open = 0;
    const Node* drawing = nullptr; // the raised subtree now drawn in its gathering node
};

Gatherings& gatherings() {
    static Gatherings instance;
    return instance;
}

const Node::DrawWitness* drawWitness = nullptr;

} // namespace

void Node::visit(Renderer& renderer, const Transform& parentToWorld) {
    if (!m_visible)
        return;
    Gatherings& gathered = gatherings();
    // Without the last test, a raised node taken from the list would be put back on it instead of
    // being drawn. This comes before the node's own fade is applied, as its later visit applies
    // that.
    if (m_raised && gathered.open > 0 && gathered.drawing != this) {
        gathered.lists[gathered.open - 1].push_back({this, parentToWorld, renderer.getFade()});
        return;
    }
    const Renderer::Fade fade(renderer, m_groupOpacity);
    const Transform toWorld = parentToWorld * getTransformToParent();
    // The list is addressed by index throughout, since a gathering node deeper down may resize
    // `lists` and move its elements.
    const std::size_t level = gathered.open;
    if (m_gathersRaised) {
        if (gathered.lists.size() <= level)
            gathered.lists.resize(level + 1);
        gathered.lists[level].clear();
        gathered.open = level + 1;
    }

    const std::vector<Node*>& order = childrenInDrawOrder();
    std::size_t next = 0;
    for (; next < order.size() && order[next]->m_zOrder < 0; ++next)
        order[next]->visit(renderer, toWorld);
    drawSelf(renderer, toWorld);
    // Adding a child clears m_drawOrder, and this call refills it; `order` refers to that same
    // vector. As `next` is a position, a child built by draw() must not sort among the negative
    // ones already passed.
    for (childrenInDrawOrder(); next < order.size(); ++next) // draw() may have built children on demand.
        order[next]->visit(renderer, toWorld);

    if (m_gathersRaised) {
        // A raised subtree inside one drawn here joins the end of the list.
        for (std::size_t at = 0; at < gathered.lists[level].size(); ++at) {
            // A copy, because the visit below may append to this very list and move its elements.
            const RaisedSubtree raised = gathered.lists[level][at];
            const Renderer::Fade asMet(renderer, raised.fade, Renderer::Replacing{});
            // Drawing can nest when a raised subtree holds a gathering node of its own, so the
            // outer value is put back afterwards.
            const Node* outer = std::exchange(gathered.drawing, raised.node);
            raised.node->visit(renderer, raised.parentToWorld);
            gathered.drawing = outer;
        }
        gathered.lists[level].clear();
        // Closed only after the raised subtrees are drawn, so that those nested in them still land
        // in this list.
        gathered.open = level;
    }
}

void Node::drawSelf(Renderer& renderer, const Transform& toWorld) {
    if (drawWitness)
        drawWitness->m_sees(*this);
    draw(renderer, toWorld);
}

Node::DrawWitness::DrawWitness(std::function<void(const Node&)> sees) : m_sees(std::move(sees)) {
    drawWitness = this;
}

Node::DrawWitness::~DrawWitness() {
    drawWitness = nullptr;
}

void Node::draw(Renderer&, const Transform&) {}

const std::vector<Node*>& Node::childrenInDrawOrder() {
    // Empty stands for stale. A node without children comes through here on each call, at no real
    // cost.
    if (m_drawOrder.empty()) {
        for (const auto& child : m_children)
            m_drawOrder.push_back(child.get());
        if (!std::ranges::is_sorted(m_drawOrder, {}, &Node::m_zOrder)) {
            // Children of one z-order are drawn in the order in which they were added. Sorting on both, in a list
            // kept for its memory, spares the buffer that a stable sort takes each time a figure walks.
            thread_local std::vector<std::pair<int, std::size_t>> places;
            places.clear();
            for (std::size_t place = 0; place < m_children.size(); ++place)
                places.emplace_back(m_children[place]->m_zOrder, place);
            // Pairs compare by z-order, then by place. Z-orders 2, 0, 2, -1 become (-1,3), (0,1),
            // (2,0), (2,2), so the children are drawn as 3, 1, 0, 2.
            std::ranges::sort(places);
            for (std::size_t at = 0; at < places.size(); ++at)
                m_drawOrder[at] = m_children[places[at].second].get();
        }
    }
    return m_drawOrder;
}

// Actions

Action* Node::runAction(RefPtr<Action> action) {
    // Taken before the move empties `action`. The caller gets a bare pointer that does not keep
    // the action alive.
    Action* const started = action.get();
    if (started)
        getActionManager().add(*this, std::move(action));
    return started;
}

void Node::stopAction(Action* action) {
    if (m_actionManager)
        m_actionManager->remove(*this, action);
}

void Node::stopActionByTag(int tag) {
    stopAction(getActionByTag(tag));
}

void Node::stopAllActions() {
    if (m_actionManager)
        m_actionManager->removeAll(*this);
}

Action* Node::getActionByTag(int tag) const {
    return m_actionManager && tag != Action::kNoTag ? m_actionManager->findByTag(*this, tag) : nullptr;
}

int Node::getActionCount() const {
    return m_actionManager ? m_actionManager->count(*this) : 0;
}

void Node::advanceActions(float dt) {
    if (m_actionManager && dt > 0)
        m_actionManager->advance(*this, dt);
}

// Looked up on first use, so a node that never runs an action needs no director; the other methods
// treat a null manager as having no actions.
ActionManager& Node::getActionManager() {
    if (!m_actionManager)
        m_actionManager = &Director::instance().getActionManager();
    return *m_actionManager;
}

void Node::setActionManager(RefPtr<ActionManager> manager) {
    if (manager == m_actionManager)
        return;
    // Must precede the switch: afterwards the node could no longer reach the actions held by the
    // old manager.
    stopAllActions();
    m_actionManager = std::move(manager);
}

// Timers

void Node::scheduleUpdate() {
    if (m_updateTimer == TimerId::None)
        startUpdateTimer();
}

void Node::unscheduleUpdate() {
    // Resetting the id also withdraws the request, or the next cleanup() would start the timer
    // again.
    unschedule(std::exchange(m_updateTimer, TimerId::None));
}

void Node::startUpdateTimer() {
    m_updateTimer = schedule(Scheduler::kEveryStep, [this](float dt) { update(dt); });
}

TimerId Node::schedule(float interval, std::function<void(float)> callback) {
    const TimerId id = getScheduler().schedule(this, interval, [this, callback = std::move(callback)](float dt) {
        // The callback may remove the node and drop its last reference. The capture of `this` owns
        // nothing; it stays valid because the destructor unschedules everything.
        const RefPtr<Node> keepAlive(this);
        callback(dt);
    });
    // A timer made outside the running scene, for instance in a subclass's constructor, has to
    // start paused.
    syncTimersWithScene();
    return id;
}

TimerId Node::scheduleOnce(float delay, std::function<void()> callback) {
    const TimerId id = getScheduler().scheduleOnce(this, delay, [this, callback = std::move(callback)] {
        const RefPtr<Node> keepAlive(this);
        callback();
    });
    syncTimersWithScene();
    return id;
}

void Node::unschedule(TimerId id) {
    if (m_scheduler)
        m_scheduler->unschedule(id);
}

Scheduler& Node::getScheduler() {
    if (!m_scheduler)
        m_scheduler = &Director::instance().getScheduler();
    return *m_scheduler;
}

void Node::setScheduler(RefPtr<Scheduler> scheduler) {
    const RefPtr<Scheduler> previous = std::exchange(m_scheduler, std::move(scheduler));
    // getScheduler() replaces a null argument with the director's scheduler, so the timers have
    // somewhere to go.
    if (previous && previous != m_scheduler)
        previous->transferTo(getScheduler(), this);
}

void Node::syncTimersWithScene() {
    if (m_scheduler)
        m_scheduler->setPaused(this, !m_running);
}

} // namespace engine
