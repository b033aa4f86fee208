/*
 * Turns taps, drags, typed text and the back key into calls on the engine's touch dispatcher, text
 * input and keypad, and steps the game in between so that it reacts. Taps by id, text or list
 * position look a view up and pass it to tap(View*), which checks that the touch can reach it. The
 * last place of a finger stays in m_state->fingers, from which moveTo and release carry on.
 */
#include "app/GameScene.h"
#include "app/Toast.h"
#include "app/ui/base/ContainerView.h"
#include "app/ui/widget/RecyclingView.h"
#include "engine/input/Keypad.h"
#include "engine/input/TextInput.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "tests/support/HeadlessState.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

using engine::Point;

namespace {

constexpr int kFramesToATick = 2;
constexpr float kBackKeyLockSeconds = 0.4f;

engine::TouchDispatcher& dispatcher() {
    return engine::TouchDispatcher::instance();
}

// Climbs from the inner view's node towards the root. A view counts as within itself, and running
// off the top gives false.
bool isWithin(const View& inner, const View& outer) {
    const engine::Node* node = inner.getNode();
    while (node && node != outer.getNode()) {
        node = node->getParent();
    }
    return node != nullptr;
}

// A touch reaches a view only through the boxes of all the groups around it.
bool liesInsideAncestors(const View& view, Point point) {
    if (!engine::Rect({}, engine::Director::instance().getWindowSize()).contains(point)) {
        return false;
    }
    // The cast gives null at a parent that is not a group, and that ends the walk.
    for (const View* inner = &view; inner;) {
        const auto* group = dynamic_cast<const ViewGroup*>(inner->getParent());
        if (group && !group->getNode()->getWorldBoundingBox().contains(point)) {
            return false;
        }
        inner = group;
    }
    for (const engine::Node* node = view.getNode(); node; node = node->getParent()) {
        const auto* clip = dynamic_cast<const ClipNode*>(node);
        if (clip && clip->isClipEnabled() && !clip->getWorldBoundingBox().contains(point)) {
            return false;
        }
    }
    return true;
}

// Follows the touch targets down from group to child; the first view without a target holds the
// touch. A null tree gives null.
View* holderOfTouch(View* tree) {
    while (tree && tree->asGroup() && tree->asGroup()->getTouchTarget()) {
        tree = tree->asGroup()->getTouchTarget();
    }
    return tree;
}

// A player would tap them away, or wait.
void clearToastsOver(const View& view, Point point) {
    const View& toasts = *Toast::getInstance()->getView();
    if (!isWithin(view, toasts) && toasts.isVisible() && toasts.getNode()->getWorldBoundingBox().contains(point)) {
        Toast::getInstance()->clear();
    }
}

} // namespace

void HeadlessGame::tick() {
    step(kFramesToATick);
}

void HeadlessGame::tap(View* view, Where where) {
    // Settling steps the game, which may destroy the view, so the weak reference is tested before
    // the raw pointer is used.
    const WeakView target(view);
    settle();
    tick();
    if (!target || !isShown(view)) {
        return failAt(where, target ? "the view to tap is hidden" : "the view to tap is not there");
    }
    const Point point = centerOf(view);
    if (!liesInsideAncestors(*view, point)) {
        return failAt(where, "the view to tap is off the screen or outside its parents");
    }
    clearToastsOver(*view, point);
    const bool onToast = isWithin(*view, *Toast::getInstance()->getView());
    // treesFromTop() ends with the scene's tree, so without a dialog the search for the holder
    // starts there.
    const WeakView front(hasDialog() ? dialog().root() : treesFromTop().back());

    m_state->fingers[0] = point;
    dispatcher().beginTouch(0, point);
    const View* holder = holderOfTouch(front.get());
    // The touch is already down, and its holder tells whether another view took it. A holder
    // inside the view or around it will do. Otherwise the touch is cancelled, not ended, so that
    // the covering view does not count it as a tap.
    if (target && holder && !onToast && !isWithin(*view, *holder) && !isWithin(*holder, *view)) {
        dispatcher().cancelTouch(0);
        tick();
        return failAt(where, fmt::format("the view to tap is covered by view {}", holder->getId()));
    }
    release();
}

void HeadlessGame::tap(int id, Where where) {
    settle();
    // A missing id has already been reported by view(), so null needs no second failure.
    if (View* found = view(id, where)) {
        tap(found, where);
    }
}

void HeadlessGame::tapText(std::string_view text, Where where) {
    settle();
    tick();
    if (View* found = findText(text)) {
        return tap(found, where);
    }
    failAt(where, fmt::format("\"{}\" is not among the texts shown: {}", text, fmt::join(texts(), " | ")));
}

void HeadlessGame::tapItem(int listId, int position, Where where) {
    settle();
    tick();
    if (const auto* list = view<RecyclingView>(listId, where)) {
        tap(list->getItemAt(position), where);
    }
}

void HeadlessGame::tapAt(Point point) {
    press(point);
    release();
}

void HeadlessGame::press(Point point, int finger) {
    m_state->fingers[finger] = point;
    dispatcher().beginTouch(finger, point);
    tick();
}

void HeadlessGame::moveTo(Point point, float seconds, int finger) {
    const Point from = m_state->fingers[finger];
    // At 0.02 seconds a frame, a drag of 0.2 seconds takes 10 frames and covers a tenth of the way
    // in each. A time of 0 still gives one frame, so the finger does arrive.
    const float frames = std::max(std::round(seconds / kFrameSeconds), 1.0f);
    for (float frame = 1; frame <= frames; ++frame) {
        dispatcher().moveTouch(finger, engine::lerp(from, point, frame / frames));
        step();
    }
    m_state->fingers[finger] = point;
}

void HeadlessGame::release(int finger) {
    dispatcher().endTouch(finger, m_state->fingers[finger]);
    tick();
}

void HeadlessGame::drag(Point from, Point to, float seconds) {
    press(from);
    moveTo(to, seconds);
    release();
}

void HeadlessGame::type(std::string_view text, Where where) {
    engine::TextInput& input = engine::TextInput::instance();
    if (!input.getRequest()) {
        return failAt(where, "no text dialog is open");
    }
    input.setText(text);
    input.accept();
    tick();
}

void HeadlessGame::type(int entryId, std::string_view text, Where where) {
    tap(entryId, where);
    type(text, where);
}

void HeadlessGame::pressBack() {
    engine::pressBackKey();
    stepSeconds(kBackKeyLockSeconds);
}
