// The health bar over a monster, hidden while full. Blows only ever take it down; the server's figure may raise it.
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

    // Ignored unless lower than the last.
    void setPercentage(float percent);
    // Any health, as the server has it: a teammate's blows replayed here may have taken the bar below the truth.
    void followPercentage(float percent);
    // As drawn.
    float getFillWidth() const;
    // The window's box around the frame and the bar; empty while the bar is hidden.
    engine::Rect getShownBox() const;

private:
    static constexpr float kAboveAnyReport = 110;

    float m_barWidth;
    float m_lastPercent = kAboveAnyReport;
    engine::RefPtr<engine::NineSlice> m_bar;
};
