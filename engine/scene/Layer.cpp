/*
 * Sizes itself to the window and holds a back key subscription while enabled.
 */
#include "engine/scene/Layer.h"

#include "engine/input/Keypad.h"
#include "engine/scene/Director.h"

namespace engine {

Layer::Layer() {
    Node::setContentSize(Director::instance().getWindowSize());
}

void Layer::setKeypadEnabled(bool enabled) {
    m_backKey.reset();
    if (!enabled)
        return;
    m_backKey = observeBackKey([this] {
        // The handler may drop the last other reference to this layer.
        const RefPtr<Layer> keepAlive(this);
        if (isRunning())
            onBackKey();
    });
}

} // namespace engine
