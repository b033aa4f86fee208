// A texture to draw into, inside a frame or outside. It starts transparent.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/core/RefPtr.h"
#include "engine/render/GlObject.h"
#include "engine/render/Texture.h"

namespace engine {

class Node;

class RenderTexture : public Object {
public:
    // Rounded up to whole pixels, at least one each way.
    explicit RenderTexture(Size size);

    // Between the two, whatever the renderer draws lands here.
    void begin();
    void end();
    // Draws the subtree on top of what is there, as if the texture were its parent. Needs no begin() or end().
    void draw(Node& node);

    // Upside down: show it with a sprite flipped vertically. It may outlive this object.
    Texture* getTexture() const { return m_texture.get(); }

private:
    void createFramebuffer();

    RefPtr<Texture> m_texture;
    GlObject m_framebuffer;
    GlObject m_stencil;
};

} // namespace engine
