// The badge of a title: its picture, with an effect that plays when it appears. An unknown title shows nothing.
#pragma once

#include "battle/BattleEntity.h"

class LandPlayer;
struct CDatasetTitleData;

class LandTitle : public BattleEntity {
public:
    // A small one, for over the player's head.
    static engine::RefPtr<LandTitle> create(const LandPlayer* player);
    static engine::RefPtr<LandTitle> create(int titleId);
    LandTitle(int titleId, bool small);

    void onEnter() override;
    void onExit() override;

private:
    const CDatasetTitleData* m_titleRow;
    engine::RefPtr<BattleEntity> m_effect;
};
