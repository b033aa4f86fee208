// One layer of a map's backdrop: a row or a column of whole pictures, which may drift for ever by taking each picture
// that has left the view round to the other end.
#pragma once

#include "engine/scene/Node.h"

#include <string_view>

class LandStrip : public engine::Node {
public:
    enum class Drift { None, Up, Down, Left, Right };

    // `pictures` are paths separated by ";". They stand side by side, or in a column for a vertical drift.
    explicit LandStrip(std::string_view pictures, Drift drift = Drift::None);

    bool drifts() const { return m_drift != Drift::None; }
    // Where a picture after the last would start.
    float getLength() const { return m_length; }
    // A picture has left once it is beyond `bounds`, or wholly below or left of the origin.
    void moveNode(float distance, engine::Size bounds);

private:
    void recycle(std::size_t index, engine::Size bounds);

    Drift m_drift;
    float m_length = 0;
};
