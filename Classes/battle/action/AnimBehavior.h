// What an animation's frames do to the entity besides showing a picture: move it, fade it and turn it.
#pragma once

class BattleEntity;
struct Frame;

class AnimBehavior {
public:
    virtual ~AnimBehavior() = default;

    virtual void onUpdateFrame(BattleEntity& target, const Frame& frame, bool first) = 0;
    virtual void onUpdate(BattleEntity& /*target*/, float /*dt*/) {}
    virtual void onStop(BattleEntity& /*target*/) {}

protected:
    // An amount that is handed out evenly over a time.
    class Spread {
    public:
        Spread() = default;
        Spread(float amount, float seconds) : m_left(amount), m_timeLeft(seconds) {}

        float take(float dt);
        float takeAll() { return take(m_timeLeft); }

    private:
        float m_left = 0;
        float m_timeLeft = 0;
    };
};

// A frame's offsets are applied as it is reached.
class InstantMoveBehavior : public AnimBehavior {
public:
    void onUpdateFrame(BattleEntity& target, const Frame& frame, bool first) override;
};

// A frame's offsets are applied over its time, except for the first frame's.
class LinearMoveBehavior : public AnimBehavior {
public:
    void onUpdateFrame(BattleEntity& target, const Frame& frame, bool first) override;
    void onUpdate(BattleEntity& target, float dt) override;

private:
    Spread m_x;
    Spread m_y;
    Spread m_height;
};

class AlphaBehavior : public AnimBehavior {
public:
    void onUpdateFrame(BattleEntity& target, const Frame& frame, bool first) override;
    void onUpdate(BattleEntity& target, float dt) override;
    void onStop(BattleEntity& target) override;

private:
    float m_from = 0;
    float m_to = 0;
    float m_duration = 0;
    float m_elapsed = 0;
};

class RotateBehavior : public AnimBehavior {
public:
    void onUpdateFrame(BattleEntity& target, const Frame& frame, bool first) override;
    void onUpdate(BattleEntity& target, float dt) override;
    void onStop(BattleEntity& target) override;

private:
    Spread m_turn;
};
