// The health bar over a monster. It only ever goes down, and is hidden while full.
#pragma once

#include "battle/BattleEntity.h"

namespace engine {
class NineSlice;
}

class LandProgress : public BattleEntity {
public:
    // Its position is the middle of its lower edge.
    static engine::RefPtr<LandProgress> create(float width, bool green);
    LandProgress(float width, bool green);

    void setPercentage(float percent);
    // As drawn.
    float getFillWidth() const;

private:
    float m_barWidth;
    float m_lastPercent = 110; // Above any report.
    engine::RefPtr<engine::NineSlice> m_bar;
};
