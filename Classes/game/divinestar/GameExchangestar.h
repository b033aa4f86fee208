// The souls that star stones buy, six to a page.
#pragma once

#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"

struct CDatasetStar_soul_transferData;

class GameExchangestar : public GameWindow {
public:
    GameExchangestar();

private:
    int countOnPage() const;
    void fillCell(Views cell, int position);
    void showPage(int page);
    void showItemFrame(int position) const;
    void showStoneNum() const;
    void exchange() const;

    ModuleResInfo m_currencyBar{root()};
    int m_page = 0;
    // Points at a table row and owns nothing. Null means no offer is picked, in which case
    // exchange() sends no request; showPage resets it.
    const CDatasetStar_soul_transferData* m_selected = nullptr;
};
