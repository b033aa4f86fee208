// Offers a guest a name of their own before a social or competitive window opens. Renamed or not, that window follows.
#pragma once

#include "app/ui/widget/EditTextView.h"
#include "game/common/GameWindow.h"

class ChangeName : public GameWindow, public EditTextView::OnEditListener {
public:
    enum ViewId { kSkip = 1, kName = 2, kConfirm = 3 };

    // Opens `target`, for a guest by way of this window. The team and guild lists give way to the hero's own team or
    // guild. Opened by its id alone, this window leads nowhere.
    static void offerBefore(ModuleID target);

    ChangeName();

    void onEditModeEnd(EditTextView* entry) override;

private:
    static void openModule(ModuleID target);

    void requestName();
    void goOn();
    void onChangeNameSuccess();

    ModuleID m_target = MODULE_NULL;
};
