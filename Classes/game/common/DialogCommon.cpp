#include "game/common/DialogCommon.h"

#include "app/ui/custom/BlinkBox.h"
#include "app/ui/widget/ColorTextView.h"
#include "app/ui/widget/TimerView.h"
#include "logic/logicGuide/LogicGuide.h"

namespace {

constexpr int kLayout = 10000038;
// The answer that a dialog puts forward; the theme draws it as its one primary button.
constexpr std::string_view kGreenButton = "9patch:qmgui/btn/12_1.png";
constexpr std::string_view kPlainButton = "9patch:qmgui/theme/button_slate.png";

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
    bindButton(kLeftButton, &Listener::onClickLeft);
    bindButton(kMiddleButton, &Listener::onClickMiddle);
    bindButton(kRightButton, &Listener::onClickRight);
    bindButton(kCloseButton, &Listener::onClickDismiss);
    setDisplayDismiss(false);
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
