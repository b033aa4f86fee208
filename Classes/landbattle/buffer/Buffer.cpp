/*
 * Counts a buff's time down; doUpdate still runs on the last step.
 */
#include "landbattle/buffer/Buffer.h"

void Buffer::update(float dt) {
    if (!isOver()) {
        m_remaining -= dt;
        doUpdate(dt);
    }
}
