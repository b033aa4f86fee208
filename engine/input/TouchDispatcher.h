// Takes fingers from the host and hands them to the delegates: the targeted ones first, then the standard ones.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/input/Touch.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

// Lower priorities are asked first and, among equals, the newest. Delegates are borrowed. They may be added and
// removed during a dispatch: a new one waits for the next, and a removed one is never called again.
class TouchDispatcher {
public:
    static TouchDispatcher& instance();

    // Adding a delegate again makes it the newest; it keeps the touches that it has claimed.
    // A touch that a swallowing delegate claims goes no further.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallows);
    void addStandardDelegate(TouchDelegate* delegate, int priority);
    void removeDelegate(const TouchDelegate* delegate);

    // For the host. A finger that is not down cannot move or lift; one that lands twice is cancelled first.
    void beginTouch(int id, Point position);
    void moveTouch(int id, Point position);
    void endTouch(int id, Point position);
    void cancelTouch(int id);
    void cancelAllTouches();
    // A finger that is down lands again where it came down and moves to where it is, as if it came down now, for a
    // control that was not there to take it when it did. One that a swallowing delegate takes now is cancelled: what
    // lies in front was not pressed, and its release must click nothing there.
    void landAgain(int id);
    bool isSwallowed(int id) const;
    bool isDown(int id) const;
    // The fingers down that no swallowing delegate holds, which the standard delegates follow.
    std::vector<Touch> getOpenTouches() const;
    // The finger that landed last, which is the one being dispatched while a delegate's touchBegan runs.
    int getLatestTouchId() const { return m_latestId; }

private:
    struct Registration {
        TouchDelegate* delegate; // Null once removed.
        int priority;
        bool swallows;
    };
    using Registrations = std::vector<std::shared_ptr<Registration>>;

    struct Finger {
        Touch touch;
        Registrations claimers;
        bool swallowed = false;
    };

    using TargetedPhase = void (TouchDelegate::*)(const Touch&);
    using StandardPhase = void (TouchDelegate::*)(std::span<const Touch>);

    static void enrol(Registrations& list, const Registration& wanted);
    Finger* findFinger(int id);
    std::optional<Finger> liftFinger(int id);
    void dispatch(const Finger& finger, TargetedPhase targeted, StandardPhase standard) const;
    static void tellStandard(const Registrations& list, const Touch& touch, StandardPhase phase);

    Registrations m_targeted;
    Registrations m_standard;
    std::vector<Finger> m_fingers;
    int m_latestId = 0;
};

} // namespace engine
