/*
 * Makes sprites that share one frame and adds them as children, handing out plain pointers to
 * them.
 */
#include "engine/scene/SpriteBatch.h"

#include "engine/scene/Sprite.h"

#include <utility>

namespace engine {

SpriteBatch::SpriteBatch(RefPtr<SpriteFrame> frame) : m_frame(std::move(frame)) {}

Sprite* SpriteBatch::addSprite() {
    const auto sprite = makeRef<Sprite>(m_frame);
    addChild(sprite);
    return sprite.get();
}

} // namespace engine
