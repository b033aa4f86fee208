// Something that happens to a node over time. The ready-made ones are in Actions.h; this is the base for others.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/RefPtr.h"

#include <cstdint>

namespace engine {

class Node;

// A run is startWithTarget, then update at every step, the last with exactly 1, then stop. An action of duration 0
// gets a single update. An action can be run again, but on one node at a time.
class Action : public Object {
public:
    static constexpr int kNoTag = -1;

    explicit Action(float duration = 0);

    // Overrides of these two call the base; stop() does so before anything that may run the action again.
    virtual void startWithTarget(Node* target);
    // Called at the natural end, not when the action is taken off its node. Calling it directly ends the run.
    virtual void stop();
    // `progress` goes from 0 to 1; an ease may take it a little outside.
    void update(float progress) override = 0;

    // A fresh action that does the same, or the opposite. An action that has none logs an error and gives a delay.
    virtual RefPtr<Action> clone() const;
    virtual RefPtr<Action> reverse() const;

    // The node of the present or last run, borrowed; null before the first.
    Node* getTarget() const { return m_target; }
    // Seconds into the run, at most the duration.
    float getElapsed() const { return m_elapsed < m_duration ? m_elapsed : m_duration; }
    float getDuration() const { return m_duration; }
    // May be changed during a run.
    void setDuration(float seconds);
    // From its start until it stops or is taken off its node.
    bool isRunning() const { return m_running; }

    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // For the manager and for actions that drive others.

    // Moves the run on and stops it when its time is up. Returns the part of `dt` that was left over.
    float step(float dt);
    // Jumps to a point of the run without ending it.
    void seek(float progress);
    // Calls stop() if the action is running.
    void finish();
    // Ends the run without another call to the action or to any inside it.
    virtual void cancel();

protected:
    Action(const Action& other);

    struct Advance {
        bool done = false;
        float leftOver = 0;
    };

    // What step() does before it stops the action; groups share the time out among their members.
    virtual Advance advance(float dt);

    // Tells whether a run has been ended or begun anew by code that it called.
    std::uint32_t getRun() const { return m_run; }
    bool isStillOn(std::uint32_t run) const { return m_running && m_run == run; }

private:
    friend class ActionManager;

    bool isTimeUp() const;

    Node* m_target = nullptr;
    float m_duration;
    float m_elapsed = 0;
    int m_tag = kNoTag;
    std::uint32_t m_run = 0;
    std::uint32_t m_ticket = 0; // Counts the times it was handed to a manager; only the last one drives it.
    bool m_running = false;
};

using ActionPtr = RefPtr<Action>;

// Gives an action clone() through its copy constructor: `class Shake : public Cloneable<Shake>`.
template <class Derived, class Base = Action>
class Cloneable : public Base {
public:
    using Base::Base;

    ActionPtr clone() const override { return makeRef<Derived>(static_cast<const Derived&>(*this)); }
};

} // namespace engine
