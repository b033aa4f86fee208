// The choice after a won stage: fight it again, pick another, or return to town.
#pragma once

#include "game/common/GameWindow.h"
#include "game/quickbuy/GameQuickBuy.h"
#include "logic/logicGuide/IGuideComponent.h"

#include <string>

class DialogBattleEnd : public GameWindow, public IGuideComponent, private GameQuickBuy::ClickListener {
public:
    DialogBattleEnd();
    ~DialogBattleEnd() override;

    void onOpen() override;

    std::string getInstanceName() const override { return "DialogBattleEnd"; }
    View* getGuideView(int viewId) const override { return find(viewId); }
    // The guide leaves only the way back to town.
    void promptReturn();

private:
    using Choice = void (DialogBattleEnd::*)();

    // Asks first when something of value would be left behind.
    void choose(Choice choice);
    void doAgain();
    void doReturn();
    void doOther();
    void onClickEnter() override;
};
