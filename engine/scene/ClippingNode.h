// Shows its children only inside the geometry of a stencil node or, when inverted, only outside it.
#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    // The stencil is placed like a child, but is none: it is never seen and runs no actions.
    explicit ClippingNode(RefPtr<Node> stencil, bool inverted = false);

    Node* getStencil() const { return m_stencil.get(); }
    bool isInverted() const { return m_inverted; }
    void setInverted(bool inverted) { m_inverted = inverted; }

    void visit(Renderer& renderer, const Transform& parentToWorld) override;

private:
    RefPtr<Node> m_stencil;
    bool m_inverted;
};

} // namespace engine
