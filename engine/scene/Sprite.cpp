#include "engine/scene/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <utility>

namespace engine {

Sprite::Sprite(RefPtr<SpriteFrame> frame) {
    setAnchorPoint(kAnchorCenter);
    setFrame(std::move(frame));
}

RefPtr<Sprite> Sprite::fromFile(std::string_view name) {
    return fromTexture(TextureCache::instance().load(name));
}

RefPtr<Sprite> Sprite::fromFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::instance().find(name);
    return frame ? makeRef<Sprite>(frame) : nullptr;
}

RefPtr<Sprite> Sprite::fromTexture(Texture* texture) {
    return texture ? makeRef<Sprite>(makeRef<SpriteFrame>(texture)) : nullptr;
}

bool Sprite::initWithFile(std::string_view name) {
    Texture* texture = TextureCache::instance().load(name);
    return texture && initWithTexture(texture, {{}, texture->getSize()}, false);
}

bool Sprite::initWithFrame(RefPtr<SpriteFrame> frame) {
    if (!frame || !initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated()))
        return false;
    setFrame(std::move(frame)); // Its trimming and its identity do not pass through the hook.
    return true;
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    if (!texture)
        return false;
    setFrame(makeRef<SpriteFrame>(texture, rect, rotated));
    return true;
}

void Sprite::setFrame(RefPtr<SpriteFrame> frame) {
    m_frame = std::move(frame);
    setContentSize(m_frame ? m_frame->getSize() : Size());
    updateQuad();
}

void Sprite::setFlippedX(bool flipped) {
    if (std::exchange(m_flippedX, flipped) != flipped)
        updateQuad();
}

void Sprite::setFlippedY(bool flipped) {
    if (std::exchange(m_flippedY, flipped) != flipped)
        updateQuad();
}

void Sprite::draw(Renderer& renderer, const Transform& toWorld) {
    if (m_frame)
        renderer.drawQuads(getMaterial(m_frame->getTexture()), {&m_quad, 1}, toWorld, getTint());
}

void Sprite::updateQuad() {
    if (!m_frame) {
        m_quad = {};
        m_drawnBox = {};
        return;
    }
    const Size size = m_frame->getSize();
    Rect box = m_frame->getStoredBox();
    Rect region = box;
    if (m_flippedX) {
        box.x = size.width - box.maxX();
        region = {region.maxX(), region.y, -region.width, region.height};
    }
    if (m_flippedY) {
        box.y = size.height - box.maxY();
        region = {region.x, region.maxY(), region.width, -region.height};
    }
    m_quad = m_frame->makeQuad(box, region);
    m_drawnBox = box;
}

Rect drawnBoundsOf(Node& subtree) {
    if (!subtree.isVisible())
        return {};
    Rect bounds;
    if (const auto* sprite = dynamic_cast<const Sprite*>(&subtree); sprite && sprite->getOpacity() > 0)
        bounds = subtree.getTransformToWorld().apply(sprite->getDrawnBox());
    for (const auto& child : subtree.getChildren())
        bounds = bounds.united(drawnBoundsOf(*child));
    return bounds;
}

} // namespace engine
