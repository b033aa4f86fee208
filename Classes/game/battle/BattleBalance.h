// The settlement of a won stage: its figures fly in one after another, then the stars light up. A first tap skips to
// the end, and the next goes on to the choice of what to do now.
#pragma once

#include "battle/action/BattleAction.h"
#include "game/common/GameWindow.h"
#include "logic/logicGuide/IGuideComponent.h"

#include <array>
#include <string>

class BattleBalance : public GameWindow, public IGuideComponent, private BattleAction::Listener {
public:
    BattleBalance();
    ~BattleBalance() override;

    void onOpen() override;
    std::string getInstanceName() const override { return "BattleBalance"; }
    View* getGuideView(int viewId) const override { return find(viewId); }

private:
    // In their order on the screen.
    enum Line { kTime, kCombo, kExperience, kVipExperience, kFirstExtra, kSecondExtra, kLineCount };

    void flyIn();
    void onActionOver(BattleAction* action) override;
    void showLine(int line, bool rolling);
    void showBalanceDirect();
    void lightAllStars();
    void lightStar(int id);
    void shakeStars();
    void startGlows();
    void canClose();
    void onTapped();

    std::array<int, kLineCount> m_figures{};
    int m_lineCount = 0;
    int m_areaId = 0;
    bool m_flyInStarted = false;
    bool m_starsLit = false;
    bool m_closable = false;
};
