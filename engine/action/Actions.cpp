// The actions that work on a node themselves. Groups and eases, which drive other actions, have their own files.
#include "engine/action/Actions.h"

#include "engine/scene/Colorable.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {
namespace {

// One run of an action: it is given the progress.
using Run = std::function<void(float)>;
// Reads the node's state at the start and gives the run that goes on from there, or none.
using Starter = std::function<Run(Node&)>;
using Reverser = std::function<ActionPtr()>;

// The one class behind the actions of this file, which differ only in their starter and reverser.
// The starter is called anew at each start, so every run sets out from the node's state at that
// moment, not from the state when the action was made.
class BasicAction final : public Action {
public:
    BasicAction(float duration, Starter starter, Reverser reverser)
        : Action(duration), m_starter(std::move(starter)), m_reverser(std::move(reverser)) {}

    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        m_present = std::make_shared<Run>(m_starter(*target));
    }

    void update(float progress) override {
        const std::shared_ptr<Run> run = m_present; // A callback may start this very action again.
        // An empty run is valid: the action then changes nothing but still takes its full time.
        // delay works this way, and so do the colour actions on a node that is not Colorable.
        if (run && *run)
            (*run)(progress);
    }

    ActionPtr clone() const override {
        // The present run is left behind, because it is bound to this action's node and starting
        // state. The clone makes its own when it starts.
        return tagged(getTag(), makeRef<BasicAction>(getDuration(), m_starter, m_reverser));
    }

    // The reverser builds a new action, which does not get this one's tag. Without a reverser the
    // base logs an error and gives a delay of the same length.
    ActionPtr reverse() const override { return m_reverser ? m_reverser() : Action::reverse(); }

private:
    Starter m_starter;
    Reverser m_reverser;
    std::shared_ptr<Run> m_present;
};

ActionPtr basic(float duration, Starter starter, Reverser reverser = nullptr) {
    return makeRef<BasicAction>(duration, std::move(starter), std::move(reverser));
}

// With a duration of 0 the time is up at the first step, so the function is called once in a run
// and can ignore the progress.
ActionPtr instant(std::function<void(Node&)> apply, Reverser reverser = nullptr) {
    auto starter = [apply = std::move(apply)](Node& node) -> Run { return [&node, apply](float) { apply(node); }; };
    return basic(0, std::move(starter), std::move(reverser));
}

// `offsetAt` gives the distance from the start for a progress.
template <class Path>
Starter followRelative(Path offsetAt) {
    return [offsetAt](Node& node) -> Run {
        // Whatever moved the node since the last call is added to the origin, which lets several
        // moves add up. For an offset of 10 from 0, the node is at 5 at half time; if something
        // else pushes it to 8, the origin becomes 3 and the move ends at 13. The lambda is mutable
        // because origin and last carry over from call to call.
        return [&node, offsetAt, origin = node.getPosition(), last = node.getPosition()](float t) mutable {
            origin += node.getPosition() - last;
            node.setPosition(origin + offsetAt(t));
            last = node.getPosition();
        };
    };
}

// `positionAt` gives the position for a starting point and a progress.
template <class Path>
Starter followAbsolute(Path positionAt) {
    return [positionAt](Node& node) -> Run {
        // The start is read once, so a move made by anything else is overwritten at the next
        // update.
        return [&node, positionAt, start = node.getPosition()](float t) { node.setPosition(positionAt(start, t)); };
    };
}

// Each jump is a parabola, 0 at both ends and 4 * height * 0.5 * 0.5 = height in the middle. With
// 2 jumps, t = 0.25 gives phase 0.5, the top of the first. At t = 1 the phase of a whole number of
// jumps is 0 again, so the node lands exactly on its goal.
Point jumpLift(float t, float height, int jumps) {
    const float phase = std::fmod(t * static_cast<float>(jumps), 1.0f);
    return {0, 4 * height * phase * (1 - phase)};
}

// A cubic Bezier curve. The four weights add up to 1; at t = 0 only the start counts and at t = 1
// only the end.
Point pointOnCurve(Point start, const Bezier& curve, float t) {
    const float s = 1 - t;
    return start * (s * s * s) + curve.control1 * (3 * s * s * t) + curve.control2 * (3 * s * t * t) +
           curve.end * (t * t * t);
}

Run scaleRun(Node& node, Point to) {
    return [&node, from = Point(node.getScaleX(), node.getScaleY()), to](float t) {
        const Point scale = lerp(from, to, t);
        node.setScale(scale.x, scale.y);
    };
}

// `degrees` is the turn to make from the present rotation, not the rotation to end at.
Run rotateRun(Node& node, float degrees) {
    return [&node, from = node.getRotation(), degrees](float t) { node.setRotation(from + degrees * t); };
}

std::uint8_t mixChannel(int from, int to, float t) {
    // The value can leave the range of a byte, as an ease may push t beyond 0 to 1 and tintBy may
    // aim past the limits. It is clamped before the cast, which would otherwise wrap: from 250
    // towards 300, t = 0.5 gives 275 and so 255.
    const float value = std::lerp(static_cast<float>(from), static_cast<float>(to), t);
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, static_cast<float>(kOpaque)));
}

template <class ColorStarter>
Starter onColorable(ColorStarter starter) {
    // The cast is made at each start, since the node is not known when the action is built. The
    // null becomes an empty run.
    return [starter](Node& node) -> Run {
        auto* colorable = dynamic_cast<Colorable*>(&node);
        return colorable ? starter(*colorable) : nullptr;
    };
}

Run fadeRun(Colorable& node, int from, int to) {
    return [&node, from, to](float t) { node.setOpacity(mixChannel(from, to, t)); };
}

Run tintRun(Colorable& node, int red, int green, int blue) {
    return [&node, from = node.getColor(), red, green, blue](float t) {
        node.setColor({mixChannel(from.r, red, t), mixChannel(from.g, green, t), mixChannel(from.b, blue, t)});
    };
}

} // namespace

ActionPtr moveBy(float duration, Point offset) {
    return basic(duration, followRelative([=](float t) { return offset * t; }),
                 [=] { return moveBy(duration, -offset); });
}

ActionPtr moveTo(float duration, Point position) {
    return basic(duration, followAbsolute([=](Point start, float t) { return lerp(start, position, t); }));
}

ActionPtr jumpBy(float duration, Point offset, float height, int jumps) {
    return basic(duration, followRelative([=](float t) { return offset * t + jumpLift(t, height, jumps); }),
                 [=] { return jumpBy(duration, -offset, height, jumps); });
}

ActionPtr jumpTo(float duration, Point position, float height, int jumps) {
    const auto path = [=](Point start, float t) { return lerp(start, position, t) + jumpLift(t, height, jumps); };
    return basic(duration, followAbsolute(path));
}

ActionPtr bezierBy(float duration, const Bezier& offsets) {
    // The way back is measured from the old end, so that end is taken off each point, and the
    // control points change places. Offsets (2, 5), (8, 5) and (10, 0) become (-2, 5), (-8, 5) and
    // (-10, 0), the same curve walked from the other side.
    const Bezier back{offsets.control2 - offsets.end, offsets.control1 - offsets.end, -offsets.end};
    return basic(duration, followRelative([=](float t) { return pointOnCurve(Point(), offsets, t); }),
                 [=] { return bezierBy(duration, back); });
}

ActionPtr bezierTo(float duration, const Bezier& positions) {
    return basic(duration, followAbsolute([=](Point start, float t) { return pointOnCurve(start, positions, t); }));
}

ActionPtr scaleTo(float duration, float scale) {
    return scaleTo(duration, scale, scale);
}

ActionPtr scaleTo(float duration, float x, float y) {
    return basic(duration, [=](Node& node) { return scaleRun(node, {x, y}); });
}

ActionPtr scaleBy(float duration, float factor) {
    return scaleBy(duration, factor, factor);
}

ActionPtr scaleBy(float duration, float x, float y) {
    // The goal is worked out from the scale at the start of the run, so running the action twice
    // applies the factor twice.
    const auto starter = [=](Node& node) { return scaleRun(node, {node.getScaleX() * x, node.getScaleY() * y}); };
    // A factor of 2 is undone by 0.5. A scaling to 0 has no inverse; 1 stands in, and the reverse
    // then leaves the scale as it is.
    const auto undo = [](float factor) { return factor == 0 ? 1 : 1 / factor; };
    return basic(duration, starter, [=] { return scaleBy(duration, undo(x), undo(y)); });
}

ActionPtr rotateBy(float duration, float degrees) {
    const auto starter = [=](Node& node) { return rotateRun(node, degrees); };
    return basic(duration, starter, [=] { return rotateBy(duration, -degrees); });
}

ActionPtr rotateTo(float duration, float degrees) {
    constexpr float kFullTurn = 360;
    // The remainder lies between -180 and 180, which picks the shorter way. From 350 to 10 the
    // difference of -340 becomes 20, so the node turns on to 370, not back to 10.
    return basic(duration,
                 [=](Node& node) { return rotateRun(node, std::remainder(degrees - node.getRotation(), kFullTurn)); });
}

ActionPtr fadeIn(float duration) {
    return basic(duration, onColorable([](Colorable& node) { return fadeRun(node, kTransparent, kOpaque); }),
                 [=] { return fadeOut(duration); });
}

ActionPtr fadeOut(float duration) {
    return basic(duration, onColorable([](Colorable& node) { return fadeRun(node, kOpaque, kTransparent); }),
                 [=] { return fadeIn(duration); });
}

ActionPtr fadeTo(float duration, std::uint8_t opacity) {
    return basic(duration, onColorable([=](Colorable& node) { return fadeRun(node, node.getOpacity(), opacity); }));
}

ActionPtr tintTo(float duration, Color3B color) {
    return basic(duration, onColorable([=](Colorable& node) { return tintRun(node, color.r, color.g, color.b); }));
}

ActionPtr tintBy(float duration, int red, int green, int blue) {
    // The sums are plain ints and may fall below 0 or above 255; mixChannel limits them at each
    // update.
    const auto starter = [=](Colorable& node) {
        const Color3B from = node.getColor();
        return tintRun(node, from.r + red, from.g + green, from.b + blue);
    };
    return basic(duration, onColorable(starter), [=] { return tintBy(duration, -red, -green, -blue); });
}

ActionPtr delay(float duration) {
    const auto starter = [](Node&) { return Run(); };
    return basic(duration, starter, [=] { return delay(duration); });
}

ActionPtr tween(float duration, std::function<void(Node&, float)> apply) {
    return basic(duration,
                 [apply = std::move(apply)](Node& node) -> Run { return [&node, apply](float t) { apply(node, t); }; });
}

ActionPtr show() {
    // `hide` is passed as a function and called only when a reverse is wanted. Were it called
    // here, show and hide would make each other without end.
    return instant([](Node& node) { node.setVisible(true); }, hide);
}

ActionPtr hide() {
    return instant([](Node& node) { node.setVisible(false); }, show);
}

ActionPtr place(Point position) {
    // A move of no time gets a single update with progress 1, which puts the node right at the
    // position.
    return moveTo(0, position);
}

ActionPtr placeBy(Point offset) {
    return moveBy(0, offset);
}

ActionPtr setSubtreeOpacity(std::uint8_t opacity) {
    return instant([opacity](Node& root) {
        root.forEachInSubtree([opacity](Node& node) {
            if (auto* colorable = dynamic_cast<Colorable*>(&node))
                colorable->setOpacity(opacity);
        });
    });
}

ActionPtr removeSelf() {
    // The parent may hold the last lasting reference to the node. The ActionManager keeps the node
    // and the action being stepped alive until the step returns.
    return instant([](Node& node) { node.removeFromParent(); });
}

ActionPtr call(std::function<void()> callback) {
    return callWithTarget([callback = std::move(callback)](Node&) { callback(); });
}

ActionPtr callWithTarget(const std::function<void(Node&)>& callback) {
    // A call has no opposite, so its reverse makes the same call.
    return instant(callback, [callback] { return callWithTarget(callback); });
}

ActionPtr tagged(int tag, ActionPtr action) {
    // Null is passed through, so the result may go straight into a group, which leaves null
    // members out.
    if (action)
        action->setTag(tag);
    return action;
}

} // namespace engine
