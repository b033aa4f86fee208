// Asks for a quantity, which is stepped with two buttons or typed. It may be kept and shown again.
#pragma once

#include "app/Dialog.h"
#include "app/ui/widget/EditTextView.h"
#include "game/common/Views.h"

#include <string_view>

class NumberDialog : public Dialog, private EditTextView::OnEditListener {
public:
    enum ViewId { kTitle = 1, kMinus = 2, kNumber = 3, kPlus = 4, kCancel = 5, kConfirm = 6 };

    static constexpr int kLargest = 9999;

    class Listener {
    public:
        // The dialog is dismissed afterwards.
        virtual void clickRight(NumberDialog*) {}

    protected:
        ~Listener() = default;
    };

    // The scene owns it.
    static NumberDialog* create(GameScene* scene) { return new NumberDialog(scene); }
    explicit NumberDialog(GameScene* scene);

    // Borrowed: it has to outlive the dialog's showing.
    void setListener(Listener* listener) { m_listener = listener; }
    void setTitle(std::string_view text) { m_views.setText(kTitle, text); }
    // Starts at the minimum.
    void setNumberSection(int minimum, int maximum);
    int getNumber() const;

private:
    void onEditModeEnd(EditTextView* entry) override;
    void confirm();

    Views m_views;
    Listener* m_listener = nullptr;
    int m_minimum = 1;
    int m_maximum = kLargest;
};
