// Makes a new role: a career from the carousel, and a name.
#pragma once

#include "app/ui/widget/EditTextView.h"
#include "game/common/GameWindow.h"
#include "game/login/RoleSpin.h"
#include "net/Codes.h"

// The listener bases are private, so only the window itself can hand itself out as a listener, as
// its constructor does.
class RoleCreate : public GameWindow, private RoleSpin::Listener, private EditTextView::OnEditListener {
public:
    enum ViewId { kBack = 10, kCarousel = 11, kCareerPanel = 12, kCreate = 15, kName = 16, kDescription = 17 };

    RoleCreate();

    void onOpen() override;

private:
    void onSelected(RoleSpin* spin, int position) override;
    void onEditModeEnd(EditTextView* entry) override;

    void updatePlayerInfo(EDT_CAREER career);
    void playAnim() const;
    void create() const;
    void onCreated();
    void backToChoice();

    // The career that create sends. The constructor replaces this initial value through
    // updatePlayerInfo.
    EDT_CAREER m_career = kCareerNone;
};
