// 5,000 moving sprites from one atlas: the engine against a bare GL loop over the same quads, and against SDL's
// own renderer. Each figure is the median time of a finished frame, the driver's work included.
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "hosts/desktop/Window.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

using namespace engine;

namespace {

// Three contenders draw the same 5,000 boxes, which cellOf() and boxOf() derive from the sprite's
// number and the frame alone, so no state has to be shared to keep them alike. Timings wraps each
// draw and waits for the GPU by reading a pixel back. Within a round the order matters: SDL draws
// in its own context, the engine's context is restored, the engine draws, and the bare loop
// follows at once on the GL state that the engine left.
constexpr int kSpriteCount = 5000;
constexpr int kRounds = 150;
constexpr int kWidth = 960;
constexpr int kHeight = 640;
constexpr int kCell = 32;
constexpr int kCellsAcross = 8;
constexpr int kAtlasSide = kCell * kCellsAcross;
constexpr double kBareLoopBudget = 1.25;

// The side is 256, so x and y each fit in one byte: x becomes the red and y the green. The alpha
// of 0xC0 keeps the sprites partly transparent, so blending has real work to do.
Image makeAtlas() {
    Image atlas(kAtlasSide, kAtlasSide);
    for (int y = 0; y < kAtlasSide; ++y) {
        for (int x = 0; x < kAtlasSide; ++x)
            atlas.setPixel(x, y, Color4B::fromArgb(0xC0000080u | x << 16 | y << 8));
    }
    return atlas;
}

// Cells run row by row and repeat after 64 sprites. Sprite 70 has column 70 % 8 = 6 and row 70 / 8
// % 8 = 0, so its cell starts at (192, 0).
Rect cellOf(int sprite) {
    const int row = sprite / kCellsAcross % kCellsAcross;
    return {static_cast<float>(sprite % kCellsAcross * kCell), static_cast<float>(row * kCell), kCell, kCell};
}

// Each frame moves a sprite by 3 across and 2 in height, wrapping so that the box stays inside the
// window. Sprite 10 in frame 5 gives x = 385 and y = 920 % 608 = 312, and so a corner at (385.25,
// 312.25). The quarter keeps edges off whole pixels.
Rect boxOf(int sprite, int frame) {
    const Point corner(static_cast<float>((sprite * 37 + frame * 3) % (kWidth - kCell)),
                       static_cast<float>((sprite * 91 + frame * 2) % (kHeight - kCell)));
    return {corner + Point(0.25f, 0.25f), {kCell, kCell}};
}

class EngineScene {
public:
    explicit EngineScene(Texture* atlas) {
        for (int sprite = 0; sprite < kSpriteCount; ++sprite) {
            m_root.addChild(makeRef<Sprite>(makeRef<SpriteFrame>(atlas, cellOf(sprite))));
            // With this anchor the position is the box's lower left corner, so draw() can pass the
            // origin of boxOf() unchanged.
            m_root.getChildren().back()->setAnchorPoint(kAnchorBottomLeft);
        }
    }

    void draw(int frame) {
        for (int sprite = 0; sprite < kSpriteCount; ++sprite)
            m_root.getChildren()[sprite]->setPosition(boxOf(sprite, frame).origin());
        Renderer& renderer = Renderer::instance();
        renderer.beginFrame({kWidth, kHeight});
        m_root.visit(renderer, {});
        renderer.endFrame();
    }

private:
    Node m_root;
};

// Runs after the engine's frame, whose program, texture, blend and buffers are still bound.
class BareLoop {
public:
    // Texture coordinates never change, so they are worked out once here. The empty box leaves
    // positions for draw() to fill in.
    explicit BareLoop(const Texture& atlas) {
        for (int sprite = 0; sprite < kSpriteCount; ++sprite)
            m_quads.push_back(atlas.makeQuad({}, cellOf(sprite)));
    }

    void draw(int frame) {
        constexpr int kIndicesPerQuad = 6;
        for (int sprite = 0; sprite < kSpriteCount; ++sprite) {
            // Only positions are copied over. This relies on both ways of making a quad listing
            // the corners in the same order.
            const Quad placed = makeQuad(boxOf(sprite, frame));
            for (std::size_t corner = 0; corner < placed.size(); ++corner)
                m_quads[sprite][corner].position = placed[corner].position;
        }
        glClear(GL_COLOR_BUFFER_BIT);
        glBufferData(GL_ARRAY_BUFFER, sizeof(Quad) * kSpriteCount, m_quads.data(), GL_STREAM_DRAW);
        // The null pointer is an offset of zero into the index buffer that the engine left bound.
        // The 5,000 quads have 20,000 vertices, which 16-bit indices can address.
        glDrawElements(GL_TRIANGLES, kIndicesPerQuad * kSpriteCount, GL_UNSIGNED_SHORT, nullptr);
    }

private:
    std::vector<Quad> m_quads;
};

// In a window and a context of its own, on the same driver.
class SdlScene {
public:
    SdlScene() {
        // The hints come before the renderer and the texture are created, because SDL reads them
        // at that point.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        m_window.reset(SDL_CreateWindow("SDL", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL));
        m_renderer.reset(SDL_CreateRenderer(m_window.get(), -1, 0));
        m_atlas = SDL_CreateTexture(m_renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kAtlasSide,
                                    kAtlasSide);
        SDL_UpdateTexture(m_atlas, nullptr, makeAtlas().getBytes().data(), kAtlasSide * Image::kChannels);
        SDL_SetTextureBlendMode(m_atlas, SDL_BLENDMODE_BLEND);
    }

    // The texture is the last link: without a window there is no renderer, and without a renderer
    // no texture, so this one check covers all three.
    bool isReady() const { return m_atlas != nullptr; }

    // The renderer changes context when it has something to draw.
    void makeCurrent() {
        // Called outside the timed part, so the switch of context is not charged to SDL's frame.
        SDL_RenderDrawPoint(m_renderer.get(), 0, 0);
        SDL_RenderFlush(m_renderer.get());
    }

    void draw(int frame) {
        SDL_RenderClear(m_renderer.get());
        for (int sprite = 0; sprite < kSpriteCount; ++sprite) {
            const Rect cell = cellOf(sprite);
            const Rect box = boxOf(sprite, frame);
            const SDL_Rect source{static_cast<int>(cell.x), static_cast<int>(cell.y), kCell, kCell};
            // SDL measures y downwards from the top, boxOf() upwards from the bottom. A box from
            // 312.25 to 344.25 therefore starts at 640 - 344.25 = 295.75.
            const SDL_FRect target{box.x, kHeight - box.maxY(), kCell, kCell};
            SDL_RenderCopyF(m_renderer.get(), m_atlas, &source, &target);
        }
        // Submits the batched copies. Without it the pixel could be read back before they had been
        // issued.
        SDL_RenderFlush(m_renderer.get());
    }

private:
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> m_window{nullptr, SDL_DestroyWindow};
    // Declared after the window so that it is destroyed before it, and the atlas goes with it.
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> m_renderer{nullptr, SDL_DestroyRenderer};
    SDL_Texture* m_atlas = nullptr; // The renderer's.
};

class Timings {
public:
    void timeFrame(const std::function<void()>& draw) {
        const auto start = std::chrono::steady_clock::now();
        draw();
        // Unlike glFinish, reading a pixel waits for the frame on every driver.
        Color4B pixel;
        // Reads from whichever context is current, so the caller must have made the right one
        // current before timing.
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
        m_milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }

    // Sorts in place, and needs at least one timed frame. With 150 rounds it answers element 75,
    // the upper of the two middle values.
    double median() {
        std::ranges::sort(m_milliseconds);
        return m_milliseconds[m_milliseconds.size() / 2];
    }

private:
    std::vector<double> m_milliseconds;
};

} // namespace

int main() {
    const auto window = desktop::Window::open({.width = kWidth, .height = kHeight, .offScreen = true});
    if (!window)
        return 1;
    // The window and context are captured now, while they are the engine's. Creating SdlScene
    // below makes another context current.
    const auto makeEngineCurrent = [engineWindow = SDL_GL_GetCurrentWindow(), context = SDL_GL_GetCurrentContext()] {
        SDL_GL_MakeCurrent(engineWindow, context);
    };
    const auto atlas = makeRef<Texture>(makeAtlas());
    EngineScene scene(atlas.get());
    BareLoop bareLoop(*atlas);
    SdlScene sdlScene;
    if (!sdlScene.isReady()) {
        fmt::print(stderr, "SDL's renderer does not start: {}\n", SDL_GetError());
        return 1;
    }

    // Taking turns spreads the machine's other load evenly over the three.
    Timings ours, bare, sdl;
    for (int frame = 0; frame < kRounds; ++frame) {
        sdlScene.makeCurrent();
        sdl.timeFrame([&] { sdlScene.draw(frame); });
        makeEngineCurrent();
        ours.timeFrame([&] { scene.draw(frame); });
        bare.timeFrame([&] { bareLoop.draw(frame); });
    }

    fmt::print("{} moving sprites: {:.2f} ms a frame in {} draw call(s)\n", kSpriteCount, ours.median(),
               Renderer::instance().getDrawCallCount());
    fmt::print("  {:.2f} x a bare GL loop ({:.2f} ms); budget {:.2f} x\n", ours.median() / bare.median(), bare.median(),
               kBareLoopBudget);
    fmt::print("  {:.2f} x SDL's renderer ({:.2f} ms); budget 1.00 x\n", ours.median() / sdl.median(), sdl.median());
}
