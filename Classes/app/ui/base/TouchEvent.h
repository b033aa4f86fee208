// One step of a touch on its way through a view tree.
#pragma once

struct TouchEvent {
    enum class TouchMotion { Down, Move, Up, Cancel };

    /// Points from the bottom-left corner of the view that receives the event.
    float x = 0;
    float y = 0;
    TouchMotion motion = TouchMotion::Down;
};
