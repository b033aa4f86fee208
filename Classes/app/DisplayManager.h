// How the window relates to the 960 x 640 for which everything is designed. The window is read once.
#pragma once

#include "engine/core/Geometry.h"

class DisplayManager {
public:
    static constexpr engine::Size kDesignSize{960, 640};

    static const DisplayManager* getInstance();

    explicit DisplayManager(engine::Size window) : m_window(window) {}

    engine::Size getWindowSize() const { return m_window; }
    float getScaleX() const { return m_window.width / kDesignSize.width; }
    float getScaleY() const { return m_window.height / kDesignSize.height; }
    // The smaller of the two: points for each design pixel.
    float getScale() const { return getScaleX() < getScaleY() ? getScaleX() : getScaleY(); }
    float getImageScale() const { return getScale(); }

    engine::Point getScreenCenter() const { return m_window.center(); }
    // The centre of the world's view, in the units of a scene's content.
    engine::Point getDisplayCenter() const;

private:
    engine::Size m_window;
};

inline float displayScale() {
    return DisplayManager::getInstance()->getScale();
}
