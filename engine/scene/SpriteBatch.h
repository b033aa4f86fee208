// A parent for any number of sprites of one picture, which then take a single draw call.
#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

class SpriteBatch : public Node {
public:
    // `frame` must not be null.
    explicit SpriteBatch(RefPtr<SpriteFrame> frame);

    Texture* getTexture() const { return m_frame->getTexture(); }
    // A new child that shows the picture.
    Sprite* addSprite();

private:
    RefPtr<SpriteFrame> m_frame;
};

} // namespace engine
