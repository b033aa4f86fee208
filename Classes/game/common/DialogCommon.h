// The message and question box, with up to three buttons. For a question that lambdas can answer, see Question.h.
#pragma once

#include "app/Dialog.h"
#include "game/common/Views.h"
#include "logic/Event.h"
#include "logic/logicGuide/IGuideComponent.h"

#include <string_view>

class Drawable;

class DialogCommon : public Dialog, public IGuideComponent {
public:
    enum ViewId {
        kTitle = 11,
        kMessageBox = 20,
        kMessage = 21,
        kLeftButton = 31,
        kLeftCaption = 32,
        kMiddleButton = 33,
        kMiddleCaption = 34,
        kRightButton = 35,
        kRightCaption = 36,
        kGuideHighlight = 37,
        kCloseButton = 40,
        kCloseStandIn = 41,
        kCountdown = 51,
    };

    class Listener {
    public:
        virtual void onClickLeft(DialogCommon*) {}
        virtual void onClickMiddle(DialogCommon*) {}
        virtual void onClickRight(DialogCommon*) {}
        // The close button, not the back key.
        virtual void onClickDismiss(DialogCommon*) {}

    protected:
        ~Listener() = default;
    };

    using Text = std::string_view;

    // The scene owns what these make. Set the listener and the type, then show it.
    static DialogCommon* create(GameScene* scene, Text message, Text left, Text middle, Text right);
    static DialogCommon* createMidlleDialog(GameScene* scene, Text message, Text middle);
    static DialogCommon* createMidlleDialog(GameScene* scene, Text title, Text message, Text middle);
    static DialogCommon* createLeftRightDialog(GameScene* scene, Text left, Text right);
    static DialogCommon* createLeftRightDialog(GameScene* scene, Text message, Text left, Text right);
    static DialogCommon* createLeftRightDialog(GameScene* scene, Text title, Text message, Text left, Text right);
    static DialogCommon* createRightGreenDialog(GameScene* scene, Text message, Text left, Text right);

    explicit DialogCommon(GameScene* scene);
    ~DialogCommon() override;

    // Borrowed: it has to outlive the dialog's showing.
    void setListener(Listener* listener) { m_listener = listener; }
    // On at first: the three buttons dismiss the dialog before the listener is told.
    void setDismissOnClick(bool dismiss) { m_dismissOnClick = dismiss; }

    // The box grows to hold a long message below its title, as far as the screen lets it.
    void setTitle(Text text);
    void setMessage(Text text);
    void setCenterAlign(bool center);
    void setLeftBtnTxt(Text text) { m_views.setText(kLeftCaption, text); }
    void setMidBtnTxt(Text text) { m_views.setText(kMiddleCaption, text); }
    void setRightBtnTxt(Text text) { m_views.setText(kRightCaption, text); }
    void setButtonDislpay(bool left, bool middle, bool right);
    // Shows the close button.
    void setDisplayDismiss(bool display);
    // Shows a countdown.
    void setTimer(int seconds);

    void setLeftBtnBg(Drawable* background) { setButtonBackground(kLeftButton, background); }
    void setMiddleBtnBg(Drawable* background) { setButtonBackground(kMiddleButton, background); }
    void setRightBtnBg(Drawable* background) { setButtonBackground(kRightButton, background); }
    // The green background that marks the safe or the suggested answer.
    void highlightLeftButton();
    void highlightRightButton();

    std::string getInstanceName() const override { return "DialogCommon"; }
    View* getGuideView(int viewId) const override { return m_views.find(viewId); }
    // The guide wants the right button pressed.
    void onEventDialogPrompt();

private:
    using Answer = void (Listener::*)(DialogCommon*);

    void bindButton(ViewId button, Answer answer);
    void setButtonBackground(ViewId button, Drawable* background);
    void fitMessage();

    Views m_views;
    Subscriptions m_guideEvents;
    Listener* m_listener = nullptr;
    // As the layout has them, before a long message grows them; in pixels.
    float m_frameHeight = 0;
    float m_boxHeight = 0;
    bool m_dismissOnClick = true;
};
