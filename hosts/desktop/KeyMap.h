// Turns keys into fingers, so that a player at a keyboard can steer and strike at once.
#pragma once

#include "engine/core/Geometry.h"

#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace desktop {

// A key's finger is meant for the controls that hear every touch. One that lands on anything else, such as an open
// window, is cancelled, so that a key never presses what happens to lie there. While the key stays down, its finger
// lands again on each frame until it stays.
class KeyMap {
public:
    // Reads the map from the content. A missing or broken file, or a bad entry, maps nothing.
    KeyMap(std::string_view file, engine::Size windowSize);
    ~KeyMap();
    // The director's scheduler calls back into it.
    KeyMap(const KeyMap&) = delete;
    KeyMap& operator=(const KeyMap&) = delete;

    // Keys are SDL's scan codes.
    void press(int key);
    void release(int key);
    void releaseAll();

private:
    class Reader;

    struct Binding {
        int key;
        engine::Point direction; // Zero for a button.
    };

    // A button is a stick that does not move.
    struct Control {
        engine::Point center;
        float reach = 0;
        std::vector<Binding> bindings;
        std::optional<engine::Point> finger;
    };

    std::optional<engine::Point> wantedFinger(const Control& control) const;
    void moveFingers();

    std::vector<Control> m_controls;
    std::set<int> m_held;
    bool m_landingAgain = false; // on each frame, for a held key whose finger is not down
};

} // namespace desktop
