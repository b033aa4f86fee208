// The start screen's loading bar: an anchor is hauled along a glowing bar while chains run and gears turn.
#pragma once

#include "app/ui/base/View.h"
#include "util/SoundManager.h"

#include <array>

class GameStartAnchor;
class GameStartFixChain;
class GameStartProgress;

class RudderLoader : public View {
public:
    explicit RudderLoader(GameContext* context);
    RudderLoader(GameContext* context, const Attributes& attrs);

    // From 0 to 1. Only a rise is ever animated.
    void setProgress(float value, bool animate);
    float getShownProgress() const { return m_shown; }
    // In full bars a second.
    void setFillSpeed(float speed) { m_fillSpeed = speed; }

    void doUpdate(float dt) override;

protected:
    void onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) override;

private:
    struct Wheel {
        engine::Node* node;
        float degreesPerSecond;
    };

    void showProgress(float shown);
    void tick(float dt);

    GameStartProgress* m_bar = nullptr;
    GameStartAnchor* m_anchor = nullptr;
    std::array<GameStartFixChain*, 2> m_chains{};
    std::array<Wheel, 3> m_wheels{};

    float m_shown = 0;
    float m_target = 0;
    float m_fillSpeed = 1;
    float m_soundCountdown = 0;
    SoundManager::EffectHandle m_sound = 0;
};
