/*
 * Lets the renderer draw into a texture by wrapping it in a framebuffer with a stencil buffer of
 * its own, so stencils work here as in the window. begin() builds the framebuffer on first use and
 * pushes it as the renderer's target; end() pops it, so the two must be paired and may nest.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// 2.1 gives 3 and 0.4 gives 1; sizes past Image::kMaxSide are cut to it.
int toSide(float points) {
    return points >= 1 ? static_cast<int>(std::min<float>(std::ceil(points), Image::kMaxSide)) : 1;
}

} // namespace

RenderTexture::RenderTexture(Size size) : m_texture(makeRef<Texture>(Image(toSide(size.width), toSide(size.height)))) {}

void RenderTexture::begin() {
    Renderer& renderer = Renderer::instance();
    // Comes before createFramebuffer(), which binds its own framebuffer: quads still queued for
    // the present target would otherwise land there.
    renderer.flush();
    if (!m_framebuffer) // Also after the context was lost, which took what was drawn here with it.
        createFramebuffer();
    renderer.pushTarget(m_framebuffer.name(), m_texture->getSize());
}

void RenderTexture::end() {
    Renderer::instance().popTarget();
}

void RenderTexture::draw(Node& node) {
    begin();
    node.visit(Renderer::instance(), {});
    end();
}

void RenderTexture::createFramebuffer() {
    m_stencil = GlObject(GlObject::Kind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_stencil.name());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, m_texture->getWidth(), m_texture->getHeight());

    m_texture->bind();
    m_framebuffer = GlObject(GlObject::Kind::Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer.name());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture->getGlName(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_stencil.name());
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        logError("cannot draw into a texture of {} x {}", m_texture->getWidth(), m_texture->getHeight());
}

} // namespace engine
