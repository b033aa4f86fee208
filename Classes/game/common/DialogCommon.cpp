#include "game/common/DialogCommon.h"

#include "app/DisplayManager.h"
#include "app/ui/base/ViewGroup.h"
#include "app/ui/custom/BlinkBox.h"
#include "app/ui/widget/ColorTextView.h"
#include "app/ui/widget/TimerView.h"
#include "logic/logicGuide/LogicGuide.h"

#include <algorithm>

namespace {

constexpr int kLayout = 10000038;
// The answer that a dialog puts forward; the theme draws it as its one primary button.
constexpr std::string_view kGreenButton = "9patch:qmgui/btn/12_1.png";
constexpr std::string_view kPlainButton = "9patch:qmgui/theme/button_slate.png";
// Design pixels: between the title and the message, and between a grown box and the screen's edges.
constexpr float kGapBelowTitle = 8;
constexpr float kGapToScreenEdge = 16;

// A view keeps its first measure until it is asked to forget it: a frame that fills a grown box has to.
void forgetMeasures(View& view) {
    view.requestLayout(true);
    if (auto* group = dynamic_cast<ViewGroup*>(&view)) {
        for (View* child : group->getChildren()) {
            forgetMeasures(*child);
        }
    }
}

} // namespace

DialogCommon* DialogCommon::create(GameScene* scene, Text message, Text left, Text middle, Text right) {
    DialogCommon* dialog = createLeftRightDialog(scene, message, left, right);
    dialog->setMidBtnTxt(middle);
    dialog->setButtonDislpay(true, true, true);
    return dialog;
}

DialogCommon* DialogCommon::createMidlleDialog(GameScene* scene, Text message, Text middle) {
    auto* dialog = new DialogCommon(scene);
    dialog->setMessage(message);
    dialog->setMidBtnTxt(middle);
    dialog->setButtonDislpay(false, true, false);
    return dialog;
}

DialogCommon* DialogCommon::createMidlleDialog(GameScene* scene, Text title, Text message, Text middle) {
    DialogCommon* dialog = createMidlleDialog(scene, message, middle);
    dialog->setTitle(title);
    return dialog;
}

DialogCommon* DialogCommon::createLeftRightDialog(GameScene* scene, Text left, Text right) {
    auto* dialog = new DialogCommon(scene);
    dialog->setLeftBtnTxt(left);
    dialog->setRightBtnTxt(right);
    dialog->setButtonDislpay(true, false, true);
    return dialog;
}

DialogCommon* DialogCommon::createLeftRightDialog(GameScene* scene, Text message, Text left, Text right) {
    DialogCommon* dialog = createLeftRightDialog(scene, left, right);
    dialog->setMessage(message);
    return dialog;
}

DialogCommon* DialogCommon::createLeftRightDialog(GameScene* scene, Text title, Text message, Text left, Text right) {
    DialogCommon* dialog = createLeftRightDialog(scene, message, left, right);
    dialog->setTitle(title);
    return dialog;
}

DialogCommon* DialogCommon::createRightGreenDialog(GameScene* scene, Text message, Text left, Text right) {
    DialogCommon* dialog = createLeftRightDialog(scene, message, left, right);
    dialog->highlightRightButton();
    return dialog;
}

DialogCommon::DialogCommon(GameScene* scene) : Dialog(scene), m_views(this, kLayout) {
    setContent(m_views.root());
    if (View* root = m_views.root(); root && m_views.get(kMessageBox)) {
        m_frameHeight = root->getLayoutParams().height;
        m_boxHeight = m_views.get(kMessageBox)->getLayoutParams().height;
    }
    bindButton(kLeftButton, &Listener::onClickLeft);
    bindButton(kMiddleButton, &Listener::onClickMiddle);
    bindButton(kRightButton, &Listener::onClickRight);
    bindButton(kCloseButton, &Listener::onClickDismiss);
    setDisplayDismiss(false);
    // A question that wraps keeps its sentences whole: "Leave anyway?" is not cut from its last word.
    if (auto* message = m_views.get<ColorTextView>(kMessage)) {
        message->setSentencesKeptWhole(true);
    }
    m_guideEvents.add(LogicGuide::getSingleton(), LogicGuide::kDialogPrompt, [this] { onEventDialogPrompt(); });
}

DialogCommon::~DialogCommon() {
    LogicGuide::getSingleton()->unRegisterComponent(this);
}

void DialogCommon::bindButton(ViewId button, Answer answer) {
    m_views.onTap(button, [this, button, answer] {
        if (m_dismissOnClick || button == kCloseButton) {
            dismiss();
        }
        if (m_listener) {
            (m_listener->*answer)(this);
        }
    });
}

void DialogCommon::setTitle(Text text) {
    m_views.setText(kTitle, text);
    fitMessage();
}

void DialogCommon::setMessage(Text text) {
    m_views.setText(kMessage, text);
    fitMessage();
}

// The message stands in the middle of its box, which the title overhangs: a message that would reach the title, or
// out of the box, makes the box and the frame taller by what it lacks.
void DialogCommon::fitMessage() {
    auto* message = m_views.get<ColorTextView>(kMessage);
    View* box = m_views.get(kMessageBox);
    auto* title = m_views.get<ColorTextView>(kTitle);
    if (!message || !box || !title || m_boxHeight <= 0) {
        return;
    }
    message->measure(View::MeasureMode::Exactly, message->getLayoutParams().width, View::MeasureMode::Unspecified, 0);
    float clearance = 0;
    if (!title->getText().empty()) {
        title->measure(View::MeasureMode::Exactly, title->getLayoutParams().width, View::MeasureMode::Unspecified, 0);
        const float titleBottom = title->getLayoutParams().margin.top + title->getMeasuredHeight();
        clearance = std::max(0.0f, titleBottom + kGapBelowTitle * displayScale() - box->getLayoutParams().margin.top);
    }
    const float edge = kGapToScreenEdge * displayScale();
    const float screen = DisplayManager::getInstance()->getWindowSize().height;
    const float grow = std::clamp(message->getMeasuredHeight() + 2 * clearance - m_boxHeight, 0.0f,
                                  std::max(screen - 2 * edge - m_frameHeight, 0.0f));
    box->getLayoutParams().height = m_boxHeight + grow;
    LayoutParams& frame = m_views.root()->getLayoutParams();
    frame.height = m_frameHeight + grow;
    // It grows upwards as far as it can, so that its buttons stay where they were and what lies below stays clear.
    raiseContent(std::min(grow / 2, std::max((screen - frame.height) / 2 - edge, 0.0f)));
    forgetMeasures(*m_views.root());
}

void DialogCommon::setCenterAlign(bool center) {
    if (auto* message = m_views.get<ColorTextView>(kMessage)) {
        message->setCenterLine(center);
    }
}

void DialogCommon::setButtonDislpay(bool left, bool middle, bool right) {
    m_views.setVisible(kLeftButton, left);
    m_views.setVisible(kMiddleButton, middle);
    m_views.setVisible(kRightButton, right);
}

void DialogCommon::setDisplayDismiss(bool display) {
    m_views.setVisible(kCloseButton, display);
    m_views.setVisible(kCloseStandIn, !display);
}

void DialogCommon::setTimer(int seconds) {
    if (auto* countdown = dynamic_cast<TimerView*>(m_views.find(kCountdown))) {
        countdown->setVisible(true, true);
        countdown->setLastTime(seconds);
    }
}

void DialogCommon::setButtonBackground(ViewId button, Drawable* background) {
    if (View* view = m_views.get(button)) {
        view->setBackground(background, true);
    }
}

void DialogCommon::highlightLeftButton() {
    m_views.setBackground(kLeftButton, kGreenButton);
    // The right button is primary by default: it steps back, so that one answer stands out.
    m_views.setBackground(kRightButton, kPlainButton);
}

void DialogCommon::highlightRightButton() {
    m_views.setBackground(kRightButton, kGreenButton);
}

void DialogCommon::onEventDialogPrompt() {
    m_views.setEnabled(kLeftButton, false);
    if (auto* highlight = dynamic_cast<BlinkBox*>(m_views.find(kGuideHighlight))) {
        highlight->stopTwinKle();
        highlight->setVisible(true, true);
        highlight->makeTwinkle(BlinkBox::kSparks | BlinkBox::kGesture);
    }
}
