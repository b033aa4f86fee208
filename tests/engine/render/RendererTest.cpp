/*
 * Draws small scenes and reads the screen back as letters, one for each cell, with rows parted by
 * a slash. Pictures are described by the same letters, so expected and drawn images compare as
 * strings. Several tests also count draw calls, since the renderer joins neighbouring sprites as
 * long as texture, program, uniforms and blending stay the same.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/DrawingTest.h"

#include <array>

namespace engine {
namespace {

using RendererTest = DrawingTest;

// color is a GLSL expression pasted into the shader, so it may use the uniforms and the texture
// coordinate declared before it.
RefPtr<ShaderProgram> makeProgram(std::string_view color) {
    auto program = makeRef<ShaderProgram>("test");
    program->setSource("precision mediump float; uniform vec4 u_color; uniform sampler2D u_texture, u_mask;"
                       "varying vec2 v_texCoord; void main() { gl_FragColor = " +
                       std::string(color) + "; }");
    return program;
}

struct PaintedSprite : Sprite {
    PaintedSprite(RefPtr<SpriteFrame> frame, ShaderProgram* program, std::array<float, 4> color)
        : Sprite(std::move(frame)), paint(color) {
        setProgram(program);
    }
    void draw(Renderer& renderer, const Transform& toWorld) override {
        // The program is shared between sprites, so the value is set just before the sprite is
        // drawn. The renderer has to notice the change and keep sprites that are already waiting
        // on their old value.
        getProgram()->setUniform(getProgram()->getUniformLocation("u_color"), paint);
        Sprite::draw(renderer, toWorld);
    }

    std::array<float, 4> paint;
};

struct Scissored : Node {
    void visit(Renderer& renderer, const Transform& parentToWorld) override {
        renderer.setScissor(getWorldBoundingBox());
        Node::visit(renderer, parentToWorld);
        // Without this the siblings drawn later would be cut as well.
        renderer.disableScissor();
    }
};

TEST_F(RendererTest, OnlyAChangeOfMaterialOnScreenStartsADrawCall) {
    const auto red = frame("R");
    for (const float x : {0, 10, 20})
        show(makeRef<Sprite>(red), {x, 0});
    // Has another texture and stands between red sprites, but it lies off the screen and so must
    // not split their draw call.
    show(makeRef<Sprite>(frame("B")), {-100, 0});
    // The tint travels with the sprite's vertices, so black does not start a new call either.
    show(makeRef<Sprite>(red), {30, 0}).setColor(kBlack);
    EXPECT_EQ(look(4, 1), "RRR.");
    EXPECT_EQ(drawCalls(), 1);

    const auto green = frame("G");
    show(makeRef<Sprite>(green), {0, 0});
    show(makeRef<Sprite>(green), {10, 0}).setBlendFunc(kBlendAdditive);
    EXPECT_EQ(look(4, 1), "GYR.");
    // One call for the red sprites, one for the green and one for the additive green, which turns
    // the red beneath it yellow.
    EXPECT_EQ(drawCalls(), 3);
}

TEST_F(RendererTest, DrawsMoreQuadsThanItsIndicesReach) {
    const auto dot = frame("R", 1);
    // 16-bit indices reach 65,536 vertices, which is 16,384 quads. The last dot comes after 17,000
    // others and would land in the wrong place if its indices wrapped around.
    for (int count = 0; count < 17'000; ++count)
        show(makeRef<Sprite>(dot));
    show(makeRef<Sprite>(dot), {2, 0});
    EXPECT_EQ(look(3, 1, 1), "R.R");
}

TEST_F(RendererTest, EachSpriteKeepsItsUniformsAlsoAfterARebuild) {
    const auto program = makeProgram("u_color");
    const auto white = frame("W");
    constexpr std::array<float, 4> kPaintRed{1, 0, 0, 1}, kPaintBlue{0, 0, 1, 1};
    show(makeRef<PaintedSprite>(white, program.get(), kPaintRed), {0, 0});
    show(makeRef<PaintedSprite>(white, program.get(), kPaintRed), {10, 0});
    show(makeRef<PaintedSprite>(white, program.get(), kPaintBlue), {20, 0});
    EXPECT_EQ(look(3, 1), "RRB");
    // The two red sprites share a call, and the blue one needs its own.
    EXPECT_EQ(drawCalls(), 2);

    // The new source swaps red and blue, so the colours change places on screen if the uniforms
    // reach the rebuilt program.
    program->setSource("precision mediump float; uniform vec4 u_color; void main() { gl_FragColor = u_color.bgra; }");
    EXPECT_EQ(look(3, 1), "BBR");
}

TEST_F(RendererTest, AProgramSamplesASecondTexture) {
    const auto program = makeProgram("texture2D(u_texture, v_texCoord) * texture2D(u_mask, v_texCoord)");
    program->setUniformTexture(program->getUniformLocation("u_mask"), frame("RW")->getTexture());
    show(makeRef<Sprite>(frame("YY"))).setProgram(program.get());
    show(makeRef<Sprite>(frame("B")), {20, 0});
    // Yellow times red gives red, and yellow times white stays yellow. The blue sprite uses the
    // normal program and must not be affected by the mask.
    EXPECT_EQ(look(3, 1), "RYB");
}

TEST_F(RendererTest, ABrokenProgramIsLoggedOnceAndDrawsNothing) {
    const auto program = makeProgram("nonsense");
    show(makeRef<Sprite>(frame("R"))).setProgram(program.get());
    show(makeRef<Sprite>(frame("G")), {10, 0});
    // One more frame than look needs, so that an error logged once per frame would show up twice.
    drawFrame();
    EXPECT_EQ(look(2, 1), ".G");
    EXPECT_EQ(takeErrors().size(), 1u);
}

TEST_F(RendererTest, TheScissorCutsOnlyWhatIsDrawnUnderIt) {
    const auto row = frame("RGB");
    show(makeRef<Sprite>(row), {0, 0});
    Node& window = show(makeRef<Scissored>(), {10, 10});
    window.setContentSize({10, 10});
    window.addChild(makeRef<Sprite>(row));
    // Centred in the window, the row spans 0 to 30 across the screen, and the scissor from 10 to
    // 20 leaves its G.
    window.getChildren().front()->setPosition(5, 5);
    show(makeRef<Sprite>(row), {0, 20});
    EXPECT_EQ(look(3, 3), "RGB/.G./RGB");
}

TEST_F(RendererTest, ARenderTextureMasksAPictureAndOutlivesItsOwner) {
    // Replacing writes the mask's transparency into the target as it is. The picture drawn next
    // shows only where the mask is solid, so it loses its upper right cell.
    show(makeRef<Sprite>(frame("W./WW"))).setBlendFunc(kBlendReplace);
    show(makeRef<Sprite>(frame("RG/BY"))).setBlendFunc(kBlendMasked);
    auto target = makeRef<RenderTexture>(Size(30, 20));
    target->draw(*m_root);
    const auto result = Sprite::fromTexture(target->getTexture());
    // The sprite must keep the texture alive by itself from here on.
    target.reset();

    m_root->removeAllChildren();
    show(makeRef<ColorLayer>(Color4B::from(kWhite)));
    // The rows of a render target are stored bottom up, so the sprite is flipped to stand upright.
    // White shows through at the masked cell and in the third column, where nothing was drawn.
    show(result).setFlippedY(true);
    EXPECT_EQ(look(3, 2), "RWW/BYW");
}

} // namespace
} // namespace engine
