/*
 * Draws the node's subtree inside a scissor box when clipping is on, and passes enter, exit and
 * opacity on to those who depend on them. The box's origin is cached and worked out again during a
 * draw only while it is marked dirty or windows are animated.
 */
#include "app/ui/base/ClipNode.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

void ClipNode::setClipSize(engine::Size size) {
    m_clipSize = size;
    // The origin depends on the size: with an anchor of 0.5, a width of 100 starts the box 50 left
    // of the position.
    m_dirty = true;
}

void ClipNode::onEnter() {
    // The node may come back in another place, so the cached origin no longer counts.
    m_dirty = true;
    Node::onEnter();
    if (m_delegate)
        m_delegate->onEnter();
}

void ClipNode::onExit() {
    Node::onExit();
    if (m_delegate)
        m_delegate->onExit();
}

void ClipNode::visit(engine::Renderer& renderer, const engine::Transform& parentToWorld) {
    if (!m_clipEnabled || !isVisible())
        return Node::visit(renderer, parentToWorld);

    if (m_dirty || s_globalRtDirty)
        updateClipOrigin(parentToWorld);
    renderer.setScissor(scissorRect());
    Node::visit(renderer, parentToWorld);
    renderer.disableScissor();
}

void ClipNode::updateClipOrigin(const engine::Transform& parentToWorld) {
    const engine::Point anchor = getAnchorPoint();
    const engine::Point origin =
        parentToWorld.apply(getPosition()) - engine::Point(m_clipSize.width * anchor.x, m_clipSize.height * anchor.y);
    // Stays dirty until the node has come to rest, or a dialog's pop-in would leave the clip where it started.
    m_dirty = origin != m_clipOrigin;
    m_clipOrigin = origin;
}

engine::Rect ClipNode::scissorRect() const {
    const engine::Size window = engine::Director::instance().getWindowSize();
    switch (m_clipType) {
    // Clips the left and right edges only; the other axis spans the window.
    case ClipType::Horizontal: return {m_clipOrigin.x, 0, m_clipSize.width, window.height};
    case ClipType::Vertical: return {0, m_clipOrigin.y, window.width, m_clipSize.height};
    case ClipType::Both: break;
    }
    return {m_clipOrigin, m_clipSize};
}

void ClipNode::setOpacity(std::uint8_t opacity) {
    m_opacity = opacity;
    for (const auto& child : getChildren())
        setNodeOpacity(*child, opacity);
}

void ClipNode::setNodeOpacity(engine::Node& node, std::uint8_t opacity) {
    // Nodes that hold no colour are passed through, so their children still fade.
    if (auto* colorable = dynamic_cast<engine::Colorable*>(&node))
        colorable->setOpacity(opacity);
    if (dynamic_cast<ClipNode*>(&node))
        return; // It has passed the opacity on by itself.
    for (const auto& child : node.getChildren())
        setNodeOpacity(*child, opacity);
}
