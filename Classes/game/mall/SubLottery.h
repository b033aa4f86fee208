// The mall's lottery: five kinds of draw, each with twelve awards round a ring. The server draws at once; the page
// keeps the outcome to itself, toasts included, until the light has stopped on it.
#pragma once

#include "game/common/Scope.h"
#include "game/common/Views.h"
#include "game/mall/LotteryWheel.h"

#include <cstdint>
#include <vector>

struct CDatasetAwardData;
struct CDatasetBingoData;
struct INTArgs;

class SubLottery : private Views, private Scope {
public:
    explicit SubLottery(Views mall);
    ~SubLottery();

    void setVisible(bool visible) const;
    void doUpdate(float dt);

private:
    void selectKind(std::uint8_t kind);
    void updateAward();
    void showAward(int cell, const CDatasetAwardData& award) const;
    void updateTabBtn() const;
    void showLights() const;

    void clickStartLottery();
    bool canDraw(const CDatasetBingoData& rules);
    bool canDrawForDiamonds(const CDatasetBingoData& rules);
    void beginSpin();
    void endSpin();
    void circleAward();

    void eventLotteryId();
    void eventStartLotteryR(const INTArgs& drawn);

    LotteryWheel m_wheel;
    std::vector<const CDatasetAwardData*> m_awardRows; // what the ring shows: one for each cell, or none yet
    std::uint8_t m_kind = 0;
    bool m_refreshPending = false;
    bool m_firstDiamondPrompt = true;
};
