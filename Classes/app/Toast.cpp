/*
 * Shows short messages in a box of at most three lines. make puts a text in the waiting queue;
 * doUpdate counts down three timers and, once the box has settled, removes the oldest line, shows
 * the next text, or does both. Waiting entries are plain texts, while shown lines own their views
 * and are kept oldest first. Whatever changes the shown lines must end in layoutToast, which fits
 * the box to them and hides it when none are left.
 */
#include "app/Toast.h"

#include "app/DisplayManager.h"
#include "app/ui/base/ContainerView.h"
#include "app/ui/base/ViewGroup.h"
#include "app/ui/widget/ColorTextView.h"
#include "app/ui/widget/GravityLayout.h"
#include "engine/core/TimeTolerance.h"
#include "engine/input/TouchDispatcher.h"
#include "game/common/Views.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLayout = 10000040;
enum ViewId { kList = 1, kClear = 2 };

constexpr std::size_t kMostShown = 3;
constexpr float kDisplaySeconds = 2;
constexpr float kAddSeconds = 0.6f;
constexpr float kSettleSeconds = 0.3f;

constexpr float kFontSize = 36;
constexpr float kLongestSide = 1280;
// Design pixels
constexpr float kLineMarginX = 6;
constexpr float kLineMarginY = 12;
constexpr float kWidthBesideText = 40;
constexpr float kGapBelowNode = 60;
constexpr float kGapToScreenEdge = 8;

// Summed frame times carry rounding errors, so a tiny remainder counts as run out.
bool isOver(float timer) {
    return timer <= engine::kTimeTolerance;
}

// Measured, and wrapped only when it would not fit the screen.
View* makeLabel(GameContext* context, std::string_view text) {
    auto* label = new ColorTextView(context);
    label->getLayoutParams().gravity = Gravity::Center;
    label->setFontSize(kFontSize);
    label->setText(text);
    label->measure(View::MeasureMode::Unspecified, 0, View::MeasureMode::AtMost, kLongestSide);

    // The margin applies on both sides: a window 1280 wide at scale 1 leaves 1200 for the text.
    const float room = DisplayManager::getInstance()->getWindowSize().width - 2 * kWidthBesideText * displayScale();
    if (label->getMeasuredWidth() > room) {
        label->getLayoutParams().width = room;
        label->setCenterLine(true);
        label->requestLayout(true);
        // Wrapping changes the height, which createToastText reads for the box, so the label is
        // measured again at its final width.
        label->measure(View::MeasureMode::Exactly, room, View::MeasureMode::AtMost, kLongestSide);
    }
    return label;
}

bool dispatch(View& view, const engine::Touch& touch, TouchEvent::TouchMotion motion) {
    const engine::Point local = view.convertTouchToNodeSpace(touch);
    // Only the press has to hit the view. Its end is passed on even from outside, so that the view
    // learns how the touch finished.
    if (motion == TouchEvent::TouchMotion::Down && !view.contains(local.x, local.y)) {
        return false;
    }
    return view.dispatchTouchEvent({local.x, local.y, motion});
}

} // namespace

// A context of its own lets a line's views go with it.
struct Toast::Line : GameContext {
    std::string text;
    // Has to leave m_list before the line is destroyed, because the line's context takes the view
    // with it.
    View* box = nullptr;
    // The label's width alone, without the space beside it that layoutToast adds.
    float width = 0;
};

Toast* Toast::getInstance() {
    static engine::Immortal<Toast> instance;
    return &*instance;
}

Toast::Toast() : m_node(engine::makeRef<engine::Node>()), m_displayTimer(kDisplaySeconds) {
    const Views views(this, kLayout);
    m_view = views.root();
    // A content without the layout has had its error logged; its lines wait, unseen.
    if (!m_view) {
        return;
    }
    m_view->setVisible(false, false);
    m_node->addChild(m_view->getNode());
    m_list = views.get<ViewGroup>(kList);
    views.setVisible(kClear, false);
    views.onTap(kList, [this] { clear(); });
    views.onTap(kClear, [this] { clear(); });
}

Toast::~Toast() = default;

void Toast::make(std::string_view text, float /*seconds*/) {
    // An empty box tells nothing.
    if (text.empty()) {
        return;
    }
    Toast& toast = *getInstance();
    // A repeated tap or reply would stack the same line several times in the box: one copy on screen is enough.
    if (!toast.isShownOrWaiting(text)) {
        toast.m_waiting.emplace_back(text);
    }
    // Observers hear of a repeated text too, though it is not queued again.
    toast.m_made.emit(text);
}

bool Toast::isShownOrWaiting(std::string_view text) const {
    return std::ranges::find(m_waiting, text) != m_waiting.end() ||
           std::ranges::any_of(m_shown, [text](const auto& line) { return line->text == text; });
}

engine::Subscription Toast::observe(std::function<void(std::string_view)> observer) {
    return m_made.connect(std::move(observer));
}

std::vector<std::string> Toast::getShownTexts() const {
    std::vector<std::string> texts;
    for (const auto& line : m_shown) {
        texts.push_back(line->text);
    }
    return texts;
}

void Toast::clear() {
    // Waiting texts can be dropped even without a view; the steps further down need the list.
    m_waiting.clear();
    if (!m_view) {
        return;
    }
    m_list->removeAllChildren();
    m_shown.clear();
    m_displayTimer = kDisplaySeconds;
    // With both timers at zero, the next text can appear without a wait.
    m_addTimer = 0;
    m_settleTimer = 0;
    layoutToast();
}

void Toast::withdraw(std::string_view text) {
    Toast& toast = *getInstance();
    // Done before the view is checked, because texts wait even when the layout is absent.
    std::erase(toast.m_waiting, text);
    const auto shown = std::ranges::find_if(toast.m_shown, [text](const auto& line) { return line->text == text; });
    if (shown == toast.m_shown.end() || !toast.m_view) {
        return;
    }
    // The oldest keeps its time on screen only while it stays the oldest.
    if (shown == toast.m_shown.begin()) {
        toast.m_displayTimer = kDisplaySeconds;
    }
    toast.m_list->removeChild((*shown)->box);
    toast.m_shown.erase(shown);
    toast.layoutToast();
}

void Toast::doUpdate(float dt) {
    // With nothing on screen and nothing allowed to appear, the timers stand still.
    if (!m_view || (m_shown.empty() && (m_waiting.empty() || !m_enabled))) {
        return;
    }
    for (float* timer : {&m_settleTimer, &m_addTimer, &m_displayTimer}) {
        *timer = std::max(*timer - dt, 0.0f);
    }
    // While the box settles no line comes or goes, though the other two timers run on.
    if (!isOver(m_settleTimer)) {
        return;
    }
    // Removal comes first because it frees a place: with three lines shown, the oldest can go and
    // a waiting one come in the same update.
    const bool removed = removeOldestIfDue();
    if (showNextIfDue() || removed) {
        m_settleTimer = kSettleSeconds;
        layoutToast();
    }
}

bool Toast::removeOldestIfDue() {
    if (!isOver(m_displayTimer) || m_shown.empty()) {
        return false;
    }
    m_list->removeChild(m_shown.front()->box);
    m_shown.pop_front();
    // The next line gets its full time from the moment it becomes the oldest, so lines shown
    // together leave about two seconds apart.
    m_displayTimer = kDisplaySeconds;
    return true;
}

bool Toast::showNextIfDue() {
    // Disabling holds new texts back in the queue, while lines already shown still run out.
    if (!isOver(m_addTimer) || m_waiting.empty() || m_shown.size() >= kMostShown || !m_enabled) {
        return false;
    }
    m_shown.push_back(createToastText(std::move(m_waiting.front())));
    m_waiting.pop_front();
    m_list->addChild(m_shown.back()->box);
    m_addTimer = kAddSeconds;
    // Registering anew puts the toasts ahead of the dialogs that they are drawn over.
    engine::TouchDispatcher::instance().addTargetedDelegate(this, ContainerView::kDialogPriority, true);
    return true;
}

std::unique_ptr<Toast::Line> Toast::createToastText(std::string text) const {
    auto line = std::make_unique<Line>();
    View* label = makeLabel(line.get(), text);

    const float marginX = kLineMarginX * displayScale();
    const float marginY = kLineMarginY * displayScale();
    auto* box = new GravityLayout(line.get());
    // The box takes its height from the label, so makeLabel must have measured it by now.
    box->setLayoutParams(
        {LayoutParams::kMatchParent, label->getMeasuredHeight(), {marginX, marginY, marginX, marginY}});
    box->addChild(label);

    line->text = std::move(text);
    line->box = box;
    line->width = std::floor(label->getMeasuredWidth());
    return line;
}

void Toast::layoutToast() {
    float widest = 0;
    for (const auto& line : m_shown) {
        line->box->requestLayout(true);
        widest = std::max(widest, line->width);
    }
    m_view->measure(View::MeasureMode::Exactly, widest + kWidthBesideText * displayScale(), View::MeasureMode::AtMost,
                    kLongestSide);
    const float width = m_view->getMeasuredWidth();
    const float height = m_view->getMeasuredHeight();
    // Three lines would hang below the screen, so the box grows upwards from there.
    const float lowest = kGapToScreenEdge * displayScale() - m_node->getPositionY();
    // Centred on the node. At scale 1, a box 100 high would start at -160; with the node at height
    // 120 the lowest start is -112, so the box is lifted to that.
    m_view->layout(-width / 2, std::max(-kGapBelowNode * displayScale() - height, lowest), width, height);
    m_view->setVisible(!m_shown.empty(), false);
}

bool Toast::touchBegan(const engine::Touch& touch) {
    // The view exists here: touches are registered for only in showNextIfDue, which doUpdate does
    // not reach without one.
    if (!dispatch(*m_view, touch, TouchEvent::TouchMotion::Down)) {
        return false;
    }
    // Remembered so that only this finger's end or cancel is passed on.
    m_touchId = touch.id;
    return true;
}

void Toast::touchEnded(const engine::Touch& touch) {
    if (stopTracking(touch)) {
        dispatch(*m_view, touch, TouchEvent::TouchMotion::Up);
    }
}

void Toast::touchCancelled(const engine::Touch& touch) {
    if (stopTracking(touch)) {
        dispatch(*m_view, touch, TouchEvent::TouchMotion::Cancel);
    }
}

bool Toast::stopTracking(const engine::Touch& touch) {
    // With no touch being tracked the empty value equals no id, so a stray end is ignored.
    if (m_touchId != touch.id) {
        return false;
    }
    // Forgotten before the caller dispatches the end, so one press is finished only once.
    m_touchId.reset();
    return true;
}
