// Turns finger drags into a one-dimensional position and keeps it moving after the finger lifts.
// The owner calls stop() on a down, scroll() on each move, resume() and fling() on an up, and doUpdate() every tick.
// Distances are points, speeds points per second.
#pragma once

#include <array>
#include <cstddef>

class Scroller {
public:
    virtual void scroll(float step);
    virtual void fling();
    virtual void stop();
    virtual void resume();
    void doUpdate(float dt);

    float getPosition() const { return m_position; }
    void setPosition(float position) { m_position = position; }
    float getVelocity() const { return m_velocity; }
    bool isRunning() const { return m_running; }
    bool isTracking() const { return m_tracking; }

protected:
    Scroller();
    ~Scroller() = default;

    virtual void onUpdate(float /*dt*/) {}
    void comeToRest(float position);

    float m_position = 0;
    float m_velocity = 0;
    bool m_running = false;

private:
    static constexpr std::size_t kSampleCount = 5;

    void addSample(float step);

    bool m_tracking = false;
    float m_sampleTimer = 0;
    float m_trackTime = 0;
    std::array<float, kSampleCount> m_samples{};
    std::size_t m_sampleIndex = 0;
    float m_minFlingSpeed;
};
