/*
 * Creates the one instance from the director's window size at first use, and works out the world's
 * centre.
 */
#include "app/DisplayManager.h"

#include "engine/scene/Director.h"

const DisplayManager* DisplayManager::getInstance() {
    static const DisplayManager instance(engine::Director::instance().getWindowSize());
    return &instance;
}

engine::Point DisplayManager::getDisplayCenter() const {
    // A 1280 x 720 window has a vertical scale of 1.125, which gives x = (1280 - 0.125 * 960) / 2
    // = 580 and y = 320.
    return {(m_window.width - (getScaleY() - 1) * kDesignSize.width) / 2, kDesignSize.height / 2};
}
