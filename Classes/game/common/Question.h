// Questions that are put in a dialog on the running scene and answered by lambdas:
//
//     ask({.message = clientText(kSellText, name), .right = {{.action = [this] { sell(); }}}});
//
// Windows ask through Scope, which drops the question when they close.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

class DialogCommon;
class NumberDialog;

struct Question {
    struct Button {
        std::string caption;
        std::function<void()> action;
        bool green = false; // left or right
    };

    std::string title;
    std::string message;
    // With no button given, or only one of these two, both show; they read "Cancel" and "Confirm" unless named.
    std::optional<Button> left;
    // Alone, it makes a notice with one button.
    std::optional<Button> middle;
    std::optional<Button> right;
    bool closeButton = false;
    std::function<void()> onClosed; // by the close button
};

struct NumberQuestion {
    std::string title;
    int minimum = 1;
    int maximum = 1;
    std::function<void(int number)> onConfirm;
};

// While an owner is given and gone, the dialog takes itself away and nothing is called.
using QuestionOwner = std::optional<std::weak_ptr<const void>>;

// Both show the dialog and return it for final touches; it is deleted after its answer. Null without a scene.
DialogCommon* ask(Question question, QuestionOwner owner = std::nullopt);
NumberDialog* askNumber(NumberQuestion question, QuestionOwner owner = std::nullopt);
