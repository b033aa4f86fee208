// A boss's health, split into stacked bars of different colours that drain one after another. What a hit takes
// flashes, and a bright tail follows the drain.
#pragma once

#include "app/ui/widget/HorizontalProgress.h"

#include <array>
#include <cstdint>

class DrawableNinePatch;
class TextView;

class BossProgress : public HorizontalProgress {
public:
    explicit BossProgress(GameContext* context);
    BossProgress(GameContext* context, const Attributes& attrs);

    /// The label that shows how many bars remain; borrowed.
    void setBuddy(TextView* counter) { m_counter = counter; }
    /// Shows the health at once.
    void resetProgress(float maxHealth, float currentHealth, int bars);
    /// The bar only drains: a higher health is ignored.
    void setCurrent(float health);
    /// The health as the fight now has it: a lower one drains, a higher one shows at once. Each window replays its
    /// teammates' blows on its own copy of the boss, so the server's figure may be above what the bar shows.
    void followHealth(float health);

    /// Bars are numbered from 0, the last to drain.
    int getShownBar() const { return m_shownBar; }

    void doUpdate(float dt) override;

private:
    /// A health as a bar and how full it is.
    struct Level {
        int bar = 0;
        float percent = 0;
    };

    /// Light over the health that is about to drain: on the shown bar, and on the one that shows beneath it.
    struct Light {
        DrawableNinePatch* front;
        DrawableNinePatch* back;

        void hide() const;
    };

    Light makeLight(int frontZ, int backZ, std::uint8_t opacity);
    void placeLight(const Light& light);
    void countProgress();
    void showBar(int bar, float percent);
    void updateDrawable();
    void updateProgress();
    void playAnim();
    bool waitForFlash(float dt);
    bool isDraining() const;

    std::array<DrawableNinePatch*, 3> m_colorBars;
    DrawableNinePatch* m_redBar;
    DrawableNinePatch* m_base;
    Light m_tail;
    Light m_flash;
    TextView* m_counter = nullptr;
    float m_health = 0;
    float m_maxHealth = 100;
    int m_barCount = 5;
    int m_shownBar = 4;
    Level m_target{4, 100};
    Level m_beforeHit;
    float m_flashLeft = 0;
    bool m_initialised = false;
};
