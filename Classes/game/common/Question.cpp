/*
 * Puts a question into a dialog on the running scene that listens to itself. A press or a
 * confirmed number goes through answer(), which calls the lambda only while the owner, if one was
 * given, is alive. doUpdate() watches the same owner and dismisses the dialog once it is gone.
 * Without a running scene no dialog is made, and the question is dropped along with its lambdas.
 */
#include "game/common/Question.h"

#include "app/GameSceneManager.h"
#include "game/common/DialogCommon.h"
#include "game/common/NumberDialog.h"
#include "util/CommonTexts.h"

#include <utility>

namespace {

// A dialog that is its own listener, and lasts no longer than its one answer or its owner.
template <class Base>
class OwnedDialog : public Base, public Base::Listener {
public:
    OwnedDialog(GameScene* scene, QuestionOwner owner) : Base(scene), m_owner(std::move(owner)) {
        // Dialog and listener are one object, so the pointer cannot outlive what it points to.
        // Names from a base that is a template parameter are found only through this.
        this->setListener(this);
        this->setDisposable(true);
    }

    void doUpdate(float) override {
        if (isOrphan()) {
            this->dismiss();
        }
    }

protected:
    template <class Action, class... Args>
    void answer(const Action& action, Args... args) const {
        // The owner can go between two updates, so it is checked again at the moment of the
        // answer; otherwise a lambda could run on a window that no longer exists.
        if (action && !isOrphan()) {
            action(args...);
        }
    }

private:
    // Without an owner the dialog is never an orphan. An owner given as an empty weak_ptr counts
    // as gone from the start, since expired() is true for it.
    bool isOrphan() const { return m_owner && m_owner->expired(); }

    QuestionOwner m_owner;
};

std::string captionOf(const std::optional<Question::Button>& button, int defaultText) {
    return button && !button->caption.empty() ? button->caption : clientText(defaultText);
}

class QuestionDialog : public OwnedDialog<DialogCommon> {
public:
    QuestionDialog(GameScene* scene, Question question, QuestionOwner owner)
        : OwnedDialog(scene, std::move(owner)), m_question(std::move(question)) {
        // The names bind by position, so a field added to Question or moved within it has to be
        // matched here. The member is read because the parameter has been moved from.
        const auto& [title, message, left, middle, right, closeButton, onClosed] = m_question;
        // The sides are hidden only when the middle stands alone: a right button by itself shows
        // both sides, and a middle with a left one shows all three.
        const bool sides = left || right || !middle;
        setTitle(title);
        setMessage(message);
        setLeftBtnTxt(captionOf(left, kCancelText));
        setMidBtnTxt(captionOf(middle, kConfirmText));
        setRightBtnTxt(captionOf(right, kConfirmText));
        setButtonDislpay(sides, middle.has_value(), sides);
        setDisplayDismiss(closeButton);
        if (left && left->green) {
            highlightLeftButton();
        }
        if (right && right->green) {
            highlightRightButton();
        }
    }

private:
    void onClickLeft(DialogCommon*) override { press(m_question.left); }
    void onClickMiddle(DialogCommon*) override { press(m_question.middle); }
    void onClickRight(DialogCommon*) override { press(m_question.right); }
    void onClickDismiss(DialogCommon*) override { answer(m_question.onClosed); }

    void press(const std::optional<Question::Button>& button) const {
        // A side button can show without having been given, as the default Cancel does; pressing
        // it calls nothing.
        if (button) {
            answer(button->action);
        }
    }

    Question m_question;
};

class NumberQuestionDialog : public OwnedDialog<NumberDialog> {
public:
    NumberQuestionDialog(GameScene* scene, NumberQuestion question, QuestionOwner owner)
        : OwnedDialog(scene, std::move(owner)), m_onConfirm(std::move(question.onConfirm)) {
        setTitle(question.title);
        setNumberSection(question.minimum, question.maximum);
    }

private:
    // NumberDialog calls this before it dismisses itself, so the entry still holds the number.
    void clickRight(NumberDialog*) override { answer(m_onConfirm, getNumber()); }

    std::function<void(int)> m_onConfirm;
};

template <class DialogClass, class Content>
DialogClass* showOnRunningScene(Content content, QuestionOwner owner) {
    GameScene* scene = GameSceneManager::getInstance()->getRunningScene();
    if (!scene) {
        return nullptr;
    }
    auto* dialog = new DialogClass(scene, std::move(content), std::move(owner));
    dialog->show();
    return dialog;
}

} // namespace

DialogCommon* ask(Question question, QuestionOwner owner) {
    return showOnRunningScene<QuestionDialog>(std::move(question), std::move(owner));
}

NumberDialog* askNumber(NumberQuestion question, QuestionOwner owner) {
    return showOnRunningScene<NumberQuestionDialog>(std::move(question), std::move(owner));
}
