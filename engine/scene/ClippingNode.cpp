/*
 * Draws the children between pushing and popping a stencil.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"

#include <utility>

namespace engine {

ClippingNode::ClippingNode(RefPtr<Node> stencil, bool inverted) : m_stencil(std::move(stencil)), m_inverted(inverted) {}

void ClippingNode::visit(Renderer& renderer, const Transform& parentToWorld) {
    if (!isVisible() || getChildren().empty())
        return;
    const Transform toWorld = parentToWorld * getTransformToParent();
    const auto drawStencil = [&] {
        if (m_stencil)
            m_stencil->visit(renderer, toWorld);
    };
    renderer.pushStencil(drawStencil, m_inverted);
    // The base gets the parent's transform, not toWorld, as visit applies the node's own. The
    // stencil gets toWorld, which places it like a child.
    Node::visit(renderer, parentToWorld);
    renderer.popStencil();
}

} // namespace engine
