// The pixels of a frame, read with y up as the screen's points are.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

class FramePixels {
public:
    explicit FramePixels(engine::Image frame) : m_frame(std::move(frame)) {}

    // Draws the running scene now.
    static FramePixels draw() {
        engine::Director::instance().drawFrame();
        return FramePixels(engine::Renderer::instance().readPixels());
    }

    engine::Color3B at(int x, int y) const { return m_frame.getPixel(x, m_frame.getHeight() - 1 - y).rgb(); }

    // Each whole pixel inside the box, as (x, y).
    template <class Visit>
    void forEachIn(const engine::Rect& box, Visit visit) const {
        const int left = std::max(0, static_cast<int>(std::ceil(box.minX())));
        const int right = std::min(m_frame.getWidth(), static_cast<int>(box.maxX()));
        const int bottom = std::max(0, static_cast<int>(std::ceil(box.minY())));
        const int top = std::min(m_frame.getHeight(), static_cast<int>(box.maxY()));
        for (int y = bottom; y < top; ++y) {
            for (int x = left; x < right; ++x)
                visit(x, y);
        }
    }

    // The largest change of a channel between the two frames inside the box.
    int mostChangeFrom(const FramePixels& other, const engine::Rect& box) const {
        int most = 0;
        forEachIn(box, [&](int x, int y) { most = std::max(most, difference(at(x, y), other.at(x, y))); });
        return most;
    }

    static int difference(engine::Color3B one, engine::Color3B other) {
        return std::max({std::abs(one.r - other.r), std::abs(one.g - other.g), std::abs(one.b - other.b)});
    }

private:
    engine::Image m_frame;
};
