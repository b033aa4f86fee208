// The compass on which star souls are drawn, one by one or automatically, and from which they are collected.
#pragma once

#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"

class GameDivinestar : public GameWindow {
public:
    GameDivinestar();
    ~GameDivinestar() override;

private:
    void subscribeToCompass();
    void showStar() const;
    void showPlace(int index) const;
    void showEmptiness() const;
    void showBtnState() const;
    void showFreeGetState() const;
    void showFreePurStarState() const;
    void showStones() const;
    void setBusy(bool busy) const;

    void requestDivineStar();
    void onNewStar();
    void drawOnOrRest();
    void stopDrawing();
    void startAutoDraw();
    void lightPurpleStar() const;
    void requestLootSoul();
    void playStarAction();
    void starActionEnd();
    void flashStones() const;

    ModuleResInfo m_currencyBar{root()};
    // Set when automatic drawing starts, also when it starts with a collect and so sends no automatic request.
    bool m_freeAutoDrawUsed = false;
    bool m_autoDrawing = false;
};
