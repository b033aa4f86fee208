// Draws into the window or a render texture. Consecutive quads with the same texture, program and blend go into
// one draw call. The process has one GL context, which has to be current from the first draw on.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Immortal.h"
#include "engine/core/RefPtr.h"
#include "engine/render/GlObject.h"
#include "engine/render/Vertex.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class Image;
class ShaderProgram;
class Texture;

struct Material {
    Texture* texture = nullptr;       // Null is plain white.
    ShaderProgram* program = nullptr; // Null is the standard program.
    BlendFunc blend;

    bool operator==(const Material&) const = default;
};

class Renderer {
public:
    static Renderer& instance();

    // Clears the window to black.
    void beginFrame(Size windowSize);
    void endFrame();
    // Since the frame began.
    int getDrawCallCount() const { return m_drawCalls; }
    // The frame rate and the draw calls so far, in the bottom-left corner.
    void drawStats(float frameSeconds);

    // `tint` multiplies the vertices' colours.
    void drawQuads(const Material& material, std::span<const Quad> quads, const Transform& toWorld,
                   Color4B tint = kNoTint);
    // Any polygon whose first corner sees all the others; convex ones do.
    void drawFan(const Material& material, std::span<const Vertex> corners, const Transform& toWorld,
                 Color4B tint = kNoTint);
    // One pixel wide, for debugging.
    void drawLine(Point from, Point to, Color4B color, const Transform& toWorld);
    void drawRectOutline(const Rect& rect, Color4B color, const Transform& toWorld);

    // What everything drawn now is multiplied by, from the fades around it.
    std::uint8_t getFade() const { return m_fade; }

    // Everything drawn in its lifetime is that much fainter; fades nest. Replacing sets the fade as it was where
    // something was met earlier and is drawn only now.
    struct Replacing {};
    class Fade {
    public:
        Fade(Renderer& renderer, std::uint8_t opacity);
        Fade(Renderer& renderer, std::uint8_t fade, Replacing);
        ~Fade();
        Fade(const Fade&) = delete;
        Fade& operator=(const Fade&) = delete;

    private:
        Renderer& m_renderer;
        std::uint8_t m_outer;
    };

    // Sends what is queued to the driver.
    void flush();
    void flushIfUsing(const ShaderProgram& program);

    // In window points. There is no stack: a rectangle replaces the one before.
    void setScissor(std::optional<Rect> rect);
    void disableScissor() { setScissor(std::nullopt); }
    const std::optional<Rect>& getScissor() const { return m_targets.back().scissor; }

    // Until the pop, draws only where `drawShape` put geometry, or where it did not. Stencils nest.
    void pushStencil(const std::function<void()>& drawShape, bool inverted);
    void popStencil();

    // For RenderTexture. A new target starts with no scissor and no stencil.
    void pushTarget(unsigned framebuffer, Size size);
    void popTarget();

    // What has been drawn into the present target. Read the window before it is presented; it comes out opaque.
    Image readPixels();

private:
    friend class Immortal<Renderer>;

    struct Target {
        unsigned framebuffer = 0;
        Size size;
        std::optional<Rect> scissor;
        int stencilDepth = 0;
    };

    Renderer();
    void enqueue(const Material& material, const Quad& quad);
    bool applyMaterial();
    void uploadQueue();
    void applyTarget();
    void applyScissor();
    void applyStencil();
    void coverTarget();

    std::vector<Quad> m_queue;
    Material m_material;
    RefPtr<Texture> m_heldTexture; // The queue's, which their owners may drop before it is drawn.
    RefPtr<ShaderProgram> m_heldProgram;
    RefPtr<Texture> m_white;
    GlObject m_vertexBuffer;
    GlObject m_indexBuffer;
    std::vector<Target> m_targets; // The window first.
    int m_drawCalls = 0;
    float m_meanFrameSeconds = 0;
    std::uint8_t m_fade = kOpaque;
};

} // namespace engine
