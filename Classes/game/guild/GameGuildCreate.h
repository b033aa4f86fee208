// One form with five uses: founding a guild, its bulletin, its purpose, a look at its benefits, and the conditions
// for joining it. An open form serves one use.
#pragma once

#include "app/ui/widget/EditBox.h"
#include "app/ui/widget/EditTextView.h"
#include "game/common/GameWindow.h"

#include <string_view>

class GameGuildCreate : public GameWindow, private EditTextView::OnEditListener, private EditBox::OnEditListener {
public:
    enum class EuseMode { Found, Bulletin, Purpose, Benefits, Conditions };

    static void show(EuseMode mode);
    // Despite the name, true for a good text: one of nothing but ASCII digits and letters.
    static bool bCharacterIllegal(std::string_view text);

    GameGuildCreate();

    void setUseMode(EuseMode mode);

private:
    void onEditModeEnd(EditTextView* entry) override;
    void onEditModeEnd(EditBox* box) override;

    void checkName() const;
    void operateCondition();
    void submit();
    void submitFounding() const;
    void submitBulletin();
    void saveConditions();

    EuseMode m_mode = EuseMode::Found;
};
