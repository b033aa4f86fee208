/*
 * Shows a frame as one quad, and measures what a subtree draws. Pictures are set through setFrame,
 * which takes the content size from the frame and has updateQuad rebuild the quad and the drawn
 * box; a change of flipping rebuilds them too, so draw only submits the result. drawnBoundsOf
 * walks a tree and unites the boxes of the nodes that count.
 */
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
    // The texture is checked first because its size is needed for the rectangle, which covers the
    // whole picture.
    return texture && initWithTexture(texture, {{}, texture->getSize()}, false);
}

bool Sprite::initWithFrame(RefPtr<SpriteFrame> frame) {
    // Goes through the virtual initWithTexture so that an override sees the picture, and stops if
    // that gives false.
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
        // The trimmed box moves to its mirrored place: in a width of 100, 10 to 40 becomes 60 to
        // 90. The region starts at its old right edge with a negative width, so the texture is
        // read backwards.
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

namespace {

bool isSomeSprite(const DrawnNode& node) {
    return dynamic_cast<const Sprite*>(&node) && node.getOpacity() > 0;
}

Rect drawnBoundsUnder(const Node& node, const Transform& parentToWorld, const DrawnParts& parts) {
    // A hidden or left-out node takes everything under it along; one that merely does not count
    // still has its children visited.
    if (!node.isVisible() || (parts.leavesOut && parts.leavesOut(node)))
        return {};
    const Transform toWorld = parentToWorld * node.getTransformToParent();
    Rect bounds;
    if (const auto* drawn = dynamic_cast<const DrawnNode*>(&node);
        drawn && (parts.counts ? parts.counts : isSomeSprite)(*drawn)) {
        const auto* sprite = dynamic_cast<const Sprite*>(drawn);
        bounds = toWorld.apply(sprite ? sprite->getDrawnBox() : Rect(Point(), node.getContentSize()));
    }
    for (const auto& child : node.getChildren())
        bounds = bounds.united(drawnBoundsUnder(*child, toWorld, parts));
    return bounds;
}

} // namespace

bool isSeen(const DrawnNode& node) {
    return node.getOpacity() > 0;
}

Rect drawnBoundsOf(const Node& subtree, const DrawnParts& parts) {
    const Node* parent = subtree.getParent();
    // The walk applies the subtree's own transform itself, so it has to start from the parent's.
    return drawnBoundsUnder(subtree, parent ? parent->getTransformToWorld() : Transform(), parts);
}

} // namespace engine
