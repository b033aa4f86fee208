/*
 * Collects quads in world coordinates and sends them to OpenGL in batches. drawFan(), drawLine()
 * and drawRectOutline() reduce to drawQuads(), which places and tints each corner and queues the
 * quad; flush() draws the queue in one call. A batch ends when the material changes or the queue
 * is full. Setting a scissor, a stencil or a pushed target also flushes first, since queued quads
 * belong to the old state. Each target on the stack keeps its own scissor and stencil depth, and
 * applyTarget() puts them back.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Image.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/StatsOverlay.h"
#include "engine/render/Texture.h"

#include <GLES2/gl2.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {
namespace {

// Indices have 16 bits.
constexpr std::size_t kMaxQuadsPerCall = 8192;
constexpr std::array<std::uint16_t, 6> kQuadTriangles{0, 1, 2, 2, 1, 3};
constexpr GLuint kAllStencilBits = 0xFF;
constexpr float kStatsSmoothing = 0.1f;

std::uint8_t multiply(std::uint8_t a, std::uint8_t b) {
    return (a * b + kOpaque / 2) / kOpaque;
}

Color4B tinted(Color4B color, Color4B tint) {
    if (std::bit_cast<std::uint32_t>(color) == std::bit_cast<std::uint32_t>(kNoTint))
        return tint;
    return {multiply(color.r, tint.r), multiply(color.g, tint.g), multiply(color.b, tint.b), multiply(color.a, tint.a)};
}

// A blend that takes the source as it is wants its colour faded with its alpha.
Color4B faded(Color4B color, std::uint8_t fade, const BlendFunc& blend) {
    if (fade == kOpaque)
        return color;
    const bool premultiplied = blend.source == BlendFactor::One;
    const auto scale = [fade](std::uint8_t channel) { return multiply(channel, fade); };
    return premultiplied ? Color4B{scale(color.r), scale(color.g), scale(color.b), scale(color.a)}
                         : Color4B{color.r, color.g, color.b, scale(color.a)};
}

bool liesOutside(const Quad& quad, Size bounds) {
    // All four corners must be past the same edge: a quad larger than the target can have every
    // corner outside and still show.
    const auto allAre = [&quad](auto test) {
        return std::ranges::all_of(quad, [&](const Vertex& corner) { return test(corner.position); });
    };
    return allAre([](Point p) { return p.x < 0; }) || allAre([&](Point p) { return p.x > bounds.width; }) ||
           allAre([](Point p) { return p.y < 0; }) || allAre([&](Point p) { return p.y > bounds.height; });
}

std::vector<std::uint16_t> makeQuadIndices() {
    std::vector<std::uint16_t> indices;
    indices.reserve(kMaxQuadsPerCall * kQuadTriangles.size());
    for (std::size_t quad = 0; quad < kMaxQuadsPerCall; ++quad) {
        // Quad 1 gives 4, 5, 6, 6, 5, 7. The last corner of a full batch is 8192 * 4 - 1 = 32767,
        // within 16 bits.
        for (const std::uint16_t corner : kQuadTriangles)
            indices.push_back(quad * std::tuple_size_v<Quad> + corner);
    }
    return indices;
}

void pointAttribute(GLuint attribute, GLint components, GLenum type, std::size_t offset) {
    glEnableVertexAttribArray(attribute);
    // Bytes are normalised, so colour channels of 0 to 255 reach the shader as 0 to 1. GL
    // remembers the buffer bound now, so the vertex buffer must be bound before.
    glVertexAttribPointer(attribute, components, type, type == GL_UNSIGNED_BYTE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));
}

// With one minus source alpha as the destination factor, alpha 0.5 over 1 gives 0.5 + 0.5 = 1;
// weighted by itself it would give 0.75.
void applyBlend(BlendFunc blend) {
    const auto source = static_cast<GLenum>(blend.source);
    const auto destination = static_cast<GLenum>(blend.destination);
    glEnable(GL_BLEND);
    // Weighting alpha by itself would leave a render texture more transparent than what was drawn into it.
    glBlendFuncSeparate(source, destination, source == GL_SRC_ALPHA ? GL_ONE : source, destination);
}

void setStencilRule(GLenum test, int reference, GLenum onPass) {
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(test, reference, kAllStencilBits);
    glStencilOp(GL_KEEP, GL_KEEP, onPass);
}

void enableColorWrites(bool enabled) {
    glColorMask(enabled, enabled, enabled, enabled);
}

Point toPixelCenter(Point point) {
    return {std::floor(point.x) + 0.5f, std::floor(point.y) + 0.5f};
}

GLint toPixels(float points) {
    return static_cast<GLint>(std::lround(points));
}

} // namespace

Renderer& Renderer::instance() {
    static Immortal<Renderer> renderer;
    return *renderer;
}

Renderer::Renderer()
    : m_white(makeRef<Texture>(Image(1, 1, kNoTint), PixelFormat::Rgba8888, [] { return Image(1, 1, kNoTint); })),
      m_targets(1) {}

void Renderer::beginFrame(Size windowSize) {
    m_drawCalls = 0;
    // Drops any target left pushed by the last frame, and the old scissor and stencil depth, so
    // that the clear covers the whole window.
    m_targets.assign(1, {.size = windowSize});
    applyTarget();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Renderer::endFrame() {
    flush();
}

void Renderer::drawStats(float frameSeconds) {
    // A running mean that starts at the first frame's time: later, a mean of 0.020 and a frame of
    // 0.030 give 0.021.
    m_meanFrameSeconds = std::lerp(m_meanFrameSeconds, frameSeconds, m_meanFrameSeconds > 0 ? kStatsSmoothing : 1);
    flush();
    disableScissor();
    drawStatsOverlay(*this, m_meanFrameSeconds > 0 ? 1 / m_meanFrameSeconds : 0, m_drawCalls);
}

void Renderer::drawQuads(const Material& material, std::span<const Quad> quads, const Transform& toWorld,
                         Color4B tint) {
    const Material resolved{material.texture ? material.texture : m_white.get(),
                            material.program ? material.program : ShaderProgram::getStandard(), material.blend};
    const Size bounds = m_targets.back().size;
    // Corners are transformed here rather than by a matrix in the shader, so quads with different
    // transforms can share a batch.
    const auto place = [&](const Vertex& vertex) {
        return Vertex{toWorld.apply(vertex.position), vertex.texCoord,
                      faded(tinted(vertex.color, tint), m_fade, resolved.blend)};
    };
    for (const Quad& quad : quads) {
        const Quad placed{place(quad[0]), place(quad[1]), place(quad[2]), place(quad[3])};
        if (!liesOutside(placed, bounds))
            enqueue(resolved, placed);
    }
}

Renderer::Fade::Fade(Renderer& renderer, std::uint8_t opacity) : m_renderer(renderer), m_outer(renderer.m_fade) {
    // Nested fades multiply, a half inside a half giving a quarter. The destructor puts the outer
    // one back, so fades must end in reverse order.
    renderer.m_fade = multiply(m_outer, opacity);
}

Renderer::Fade::Fade(Renderer& renderer, std::uint8_t fade, Replacing)
    : m_renderer(renderer), m_outer(renderer.m_fade) {
    renderer.m_fade = fade;
}

Renderer::Fade::~Fade() {
    m_renderer.m_fade = m_outer;
}

void Renderer::drawFan(const Material& material, std::span<const Vertex> corners, const Transform& toWorld,
                       Color4B tint) {
    // Two neighbouring triangles of the fan make a quad; an odd one at the end has a flat partner.
    for (std::size_t at = 1; at + 1 < corners.size(); at += 2) {
        // Corners 0 to 4 give the quads 1, 2, 0, 3 and 3, 4, 0, 4, the second with a flat half.
        // Fewer than three corners draw nothing.
        const Quad pair{corners[at], corners[at + 1], corners[0], corners[std::min(at + 2, corners.size() - 1)]};
        drawQuads(material, {&pair, 1}, toWorld, tint);
    }
}

void Renderer::drawLine(Point from, Point to, Color4B color, const Transform& toWorld) {
    const Point start = toPixelCenter(toWorld.apply(from));
    const Point end = toPixelCenter(toWorld.apply(to));
    // Half a pixel to each side makes a strip one pixel thick: between centres (2.5, 5.5) and
    // (8.5, 5.5) it covers y from 5 to 6.
    const Point along = (end - start).normalized() / 2;
    const Point across(-along.y, along.x);
    const Quad strip{{{start - across}, {end - across}, {start + across}, {end + across}}};
    drawQuads({}, {&strip, 1}, {}, color);
}

void Renderer::drawRectOutline(const Rect& rect, Color4B color, const Transform& toWorld) {
    const Quad corners = makeQuad(rect);
    for (const auto& [from, to] : {std::pair{0, 1}, {1, 3}, {3, 2}, {2, 0}})
        drawLine(corners[from].position, corners[to].position, color, toWorld);
}

void Renderer::enqueue(const Material& material, const Quad& quad) {
    if (material != m_material || m_queue.size() == kMaxQuadsPerCall) {
        flush();
        m_material = material;
        // The material only points at these, so references are held until the flush in case their
        // owner drops them meanwhile.
        m_heldTexture = material.texture;
        m_heldProgram = material.program;
    }
    m_queue.push_back(quad);
}

void Renderer::flush() {
    if (m_queue.empty())
        return;
    if (applyMaterial()) {
        uploadQueue();
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_queue.size() * kQuadTriangles.size()), GL_UNSIGNED_SHORT,
                       nullptr);
        ++m_drawCalls;
    }
    m_queue.clear();
    // Cleared together with the references: otherwise the next quad of the same material would
    // skip the branch in enqueue() that takes them again.
    m_material = {};
    m_heldTexture.reset();
    m_heldProgram.reset();
}

void Renderer::flushIfUsing(const ShaderProgram& program) {
    if (m_material.program == &program)
        flush();
}

bool Renderer::applyMaterial() {
    const Size size = m_targets.back().size;
    const glm::mat4 projection = glm::ortho(0.0f, size.width, 0.0f, size.height);
    if (!m_material.program->use(glm::value_ptr(projection)))
        return false;
    m_material.texture->bind();
    applyBlend(m_material.blend);
    return true;
}

void Renderer::uploadQueue() {
    // Also true after a lost context. The indices never change, so they are uploaded once per
    // context.
    if (!m_vertexBuffer) {
        m_vertexBuffer = GlObject(GlObject::Kind::Buffer);
        m_indexBuffer = GlObject(GlObject::Kind::Buffer);
        const auto indices = makeQuadIndices();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer.name());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::ssize(std::as_bytes(std::span(indices))), indices.data(),
                     GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer.name());
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer.name());
    glBufferData(GL_ARRAY_BUFFER, std::ssize(std::as_bytes(std::span(m_queue))), m_queue.data(), GL_STREAM_DRAW);
    pointAttribute(ShaderProgram::kPosition, 2, GL_FLOAT, offsetof(Vertex, position));
    pointAttribute(ShaderProgram::kTexCoord, 2, GL_FLOAT, offsetof(Vertex, texCoord));
    pointAttribute(ShaderProgram::kColor, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
}

void Renderer::setScissor(std::optional<Rect> rect) {
    if (rect == getScissor())
        return;
    flush();
    m_targets.back().scissor = rect;
    applyScissor();
}

// The stencil buffer counts, for each pixel, how many of the nested stencils let it through.
void Renderer::pushStencil(const std::function<void()>& drawShape, bool inverted) {
    flush();
    const int depth = m_targets.back().stencilDepth;
    if (depth == 0) { // Cleared here because most frames have no stencil.
        // glClear obeys the scissor, which would leave old counts outside it.
        glDisable(GL_SCISSOR_TEST);
        glClear(GL_STENCIL_BUFFER_BIT);
        applyScissor();
    }
    enableColorWrites(false);
    // Only pixels at the present depth pass, and they move on when hit, so overlapping quads of
    // the shape count once.
    setStencilRule(GL_EQUAL, depth, GL_INCR);
    // Inverted, the whole target is raised first and the shape then lowers its own pixels back,
    // leaving what lies around it.
    if (inverted) {
        coverTarget();
        setStencilRule(GL_EQUAL, depth + 1, GL_DECR);
    }
    drawShape();
    // Must come before colour writes return, or the shape itself would show.
    flush();
    enableColorWrites(true);
    m_targets.back().stencilDepth = depth + 1;
    applyStencil();
}

void Renderer::popStencil() {
    flush();
    // At depth 0 the counts may stay, as the next pushStencil() clears them.
    if (const int depth = --m_targets.back().stencilDepth; depth > 0) {
        enableColorWrites(false);
        // GL compares the reference with the stored value in that order, so GL_LESS picks the
        // counts above depth. Going from 2 to 1, pixels at 2 become 1 and the rest stay.
        setStencilRule(GL_LESS, depth, GL_REPLACE);
        coverTarget();
        enableColorWrites(true);
    }
    applyStencil();
}

void Renderer::coverTarget() {
    const std::optional<Rect> scissor = getScissor();
    const Quad whole = makeQuad({{}, m_targets.back().size});
    // The scissor may differ between push and pop, so counts outside it have to change too.
    disableScissor();
    drawQuads({}, {&whole, 1}, {});
    flush();
    setScissor(scissor);
}

void Renderer::pushTarget(unsigned framebuffer, Size size) {
    flush();
    m_targets.push_back({framebuffer, size});
    applyTarget();
}

void Renderer::popTarget() {
    if (m_targets.size() == 1)
        return;
    flush();
    m_targets.pop_back();
    applyTarget();
}

void Renderer::applyTarget() {
    const Target& target = m_targets.back();
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, toPixels(target.size.width), toPixels(target.size.height));
    applyScissor();
    applyStencil();
}

void Renderer::applyScissor() {
    const Target& target = m_targets.back();
    if (!target.scissor)
        return glDisable(GL_SCISSOR_TEST);
    const Rect box = target.scissor->intersection({{}, target.size});
    const GLint left = toPixels(box.minX());
    const GLint bottom = toPixels(box.minY());
    glEnable(GL_SCISSOR_TEST);
    // Edges are rounded, not sizes, so touching boxes meet without a gap: 10.4 to 20.6 becomes 10
    // to 21, and the next starts at 21. The floor of 0 is there because GL rejects negative sizes.
    glScissor(left, bottom, std::max(toPixels(box.maxX()) - left, 0), std::max(toPixels(box.maxY()) - bottom, 0));
}

void Renderer::applyStencil() {
    if (const int depth = m_targets.back().stencilDepth; depth > 0)
        setStencilRule(GL_EQUAL, depth, GL_KEEP);
    else
        glDisable(GL_STENCIL_TEST);
}

Image Renderer::readPixels() {
    flush();
    const Size size = m_targets.back().size;
    Image image(toPixels(size.width), toPixels(size.height));
    const auto bytes = image.getBytes();
    glReadPixels(0, 0, image.getWidth(), image.getHeight(), GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    // GL reads the bottom row first, while Image keeps the top row first.
    image.flipVertically();
    // Only the window is made opaque; in a render texture alpha is part of the picture.
    if (m_targets.size() == 1) {
        for (std::size_t alpha = Image::kChannels - 1; alpha < bytes.size(); alpha += Image::kChannels)
            bytes[alpha] = kOpaque;
    }
    return image;
}

} // namespace engine
