// Counts whole seconds down and shows them as "01:02:05". It counts only while it is in the running scene.
#pragma once

#include "app/ui/widget/TextView.h"

class TimerView : public TextView {
public:
    class OnTimerListener {
    public:
        virtual ~OnTimerListener() = default;
        // Once for each setLastTime, and at the first tick of a timer that was never set.
        virtual void onTimerEnd(TimerView* timer) = 0;
    };

    explicit TimerView(GameContext* context);
    TimerView(GameContext* context, const Attributes& attrs);

    void setOnTimerListener(OnTimerListener* listener) { m_listener = listener; }
    // The text follows at the next tick.
    void setLastTime(int seconds);
    int getLastTime() const { return m_remaining; }

    void doUpdate(float dt) override;

private:
    void showRemaining();

    OnTimerListener* m_listener = nullptr;
    int m_remaining = 0;
    float m_fraction = 0; // of a second, not yet counted
    bool m_ended = false;
};
