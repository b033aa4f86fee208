// The ready-made actions: `node->runAction(sequence(delay(1), fadeOut(0.3f), removeSelf()))`. Times are seconds.
// All can be cloned; those whose names end in "By", the fades in and out, and groups of such can be reversed.
#pragma once

#include "engine/action/Action.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Movement. A relative move adds to whatever else moves the node meanwhile; an absolute one ends at its goal.

struct Bezier {
    Point control1;
    Point control2;
    Point end;
};

ActionPtr moveBy(float duration, Point offset);
ActionPtr moveTo(float duration, Point position);
ActionPtr jumpBy(float duration, Point offset, float height, int jumps);
ActionPtr jumpTo(float duration, Point position, float height, int jumps);
ActionPtr bezierBy(float duration, const Bezier& offsets);
ActionPtr bezierTo(float duration, const Bezier& positions);

ActionPtr scaleTo(float duration, float scale);
ActionPtr scaleTo(float duration, float x, float y);
ActionPtr scaleBy(float duration, float factor);
ActionPtr scaleBy(float duration, float x, float y);
ActionPtr rotateBy(float duration, float degrees);
// The shorter way round.
ActionPtr rotateTo(float duration, float degrees);

// Colour. These do nothing to a node that is not Colorable.

// From 0 to 255 and from 255 to 0, whatever the present opacity.
ActionPtr fadeIn(float duration);
ActionPtr fadeOut(float duration);
ActionPtr fadeTo(float duration, std::uint8_t opacity);
ActionPtr tintTo(float duration, Color3B color);
ActionPtr tintBy(float duration, int red, int green, int blue);

// Others over time

ActionPtr delay(float duration);
// Calls the function at every step with the progress, 0 to 1.
ActionPtr tween(float duration, std::function<void(Node&, float)> apply);

// Instants. They happen at the first step, not when they are run.

ActionPtr show();
ActionPtr hide();
ActionPtr place(Point position);
ActionPtr placeBy(Point offset);
ActionPtr setSubtreeOpacity(std::uint8_t opacity);
ActionPtr removeSelf();
ActionPtr call(std::function<void()> callback);
ActionPtr callWithTarget(const std::function<void(Node&)>& callback);

// Groups. Null members are left out. Once a group is taken off its node, as by the clean-up of removeSelf, none
// of its later members runs.

ActionPtr sequence(std::vector<ActionPtr> actions);
// All at once; as long as the longest.
ActionPtr spawn(std::vector<ActionPtr> actions);
ActionPtr repeat(ActionPtr action, int times);
// Each lap starts the action anew and gets the time that the last left over. A lap of no time takes one step.
ActionPtr repeatForever(ActionPtr action);

template <std::convertible_to<ActionPtr>... Actions>
ActionPtr sequence(Actions&&... actions) {
    return sequence(std::vector<ActionPtr>{std::forward<Actions>(actions)...});
}

template <std::convertible_to<ActionPtr>... Actions>
ActionPtr spawn(Actions&&... actions) {
    return spawn(std::vector<ActionPtr>{std::forward<Actions>(actions)...});
}

// Easing. "In" shapes the start and "out" the end.

// Progress t becomes t to the power of `rate`, and of 1 / `rate`.
ActionPtr easeIn(ActionPtr action, float rate);
ActionPtr easeOut(ActionPtr action, float rate);
// Both overshoot by a tenth.
ActionPtr easeBackIn(ActionPtr action);
ActionPtr easeBackOut(ActionPtr action);
ActionPtr easeBounceIn(ActionPtr action);
ActionPtr easeBounceOut(ActionPtr action);

// Sets the action's tag and hands the action on.
ActionPtr tagged(int tag, ActionPtr action);

} // namespace engine
