// The fashion window: the career's fashions, the card of the chosen one, and one button that buys, wears or renews it.
#pragma once

#include "engine/core/RefPtr.h"
#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"

class FashionView;
struct CFashion;

class GameFashion : public GameWindow {
public:
    enum ViewId { kClose = 1, kAction = 3, kPriceMark = 4, kPrice = 5, kCardHolder = 6, kTimeLeft = 7, kList = 30 };

    GameFashion();
    ~GameFashion() override;

private:
    CFashion* current() const;

    void fillRow(Views row, int position) const;
    void setIndex(int index);
    void updateIndex(const CFashion& fashion) const;
    void showAction(const CFashion& fashion) const;
    void showRefusal(const CFashion& fashion, unsigned refusals) const;
    void showTimeLeft() const;

    void onActionTap();
    void runAction() const;

    int m_index = 0;
    ModuleResInfo m_currencyBar{root()};
    engine::RefPtr<FashionView> m_card;
};
