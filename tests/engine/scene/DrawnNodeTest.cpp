/*
 * Draws the various node types and compares the screen with spelled pictures, one letter for each
 * cell and the top row first. Most tests show nodes under the fixture's root and read them back
 * with look(), while the large scene and the group fade probe single pixels of the finished frame.
 * Positions count from the bottom left, so a shape at y 0 appears in the last row of a spelling.
 */
#include "engine/action/FrameAnimation.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/ShapeNode.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatch.h"
#include "engine/text/BitmapLabel.h"
#include "engine/text/Label.h"
#include "tests/support/DrawingTest.h"

#include <cmath>
#include <filesystem>

namespace engine {
namespace {

class DrawnNodeTest : public DrawingTest {
protected:
    // An empty rectangle leaves the stencil without any shape: a plain clipper then shows nothing,
    // and an inverted one shows all its content.
    static RefPtr<ClippingNode> clip(const Rect& shape, bool inverted, RefPtr<Node> content) {
        const auto stencil = makeRef<ShapeNode>();
        if (!shape.isEmpty())
            stencil->addRect(shape, kNoTint);
        const auto clipper = makeRef<ClippingNode>(stencil, inverted);
        clipper->addChild(std::move(content));
        return clipper;
    }

    static RefPtr<ColorLayer> fill(Color3B color, Size size = {40, 20}) {
        return makeRef<ColorLayer>(Color4B::from(color), size);
    }
};

TEST_F(DrawnNodeTest, ANineSliceKeepsItsBordersUntilTheyNoLongerFit) {
    // "RRGB/YYWR/BBGY" with a left border of two cells, stored upright and turned.
    const auto upright = makeRef<Texture>(picture("...../.RRGB/.YYWR/.BBGY"));
    const auto turned = makeRef<Texture>(picture(".BYR/.BYR/.GWG/.YRB"));
    // Both centre rectangles are given in texture coordinates and hit the W cell, even for the
    // turned frame. Measured upright, the borders are 20 left, 10 right, 10 above and 10 below.
    for (const auto& slice :
         {makeRef<NineSlice>(makeRef<SpriteFrame>(upright, Rect(10, 10, 40, 30)), Rect(30, 20, 10, 10)),
          makeRef<NineSlice>(makeRef<SpriteFrame>(turned, Rect(10, 0, 40, 30), true), Rect(20, 20, 10, 10))}) {
        show(slice).setContentSize({60, 40});
        // At 60 by 40 the corners keep their size and the middle stretches to 60 - 20 - 10 = 30 by
        // 40 - 10 - 10 = 20.
        EXPECT_EQ(look(7, 4), "RRGGGB./YYWWWR./YYWWWR./BBGGGY.");
        // The borders need 30 by 20, twice what there is, so all of them shrink by half: 10 left,
        // 5 right, and 5 above and below. Cells of 5 pixels make that visible.
        slice->setContentSize({15, 10});
        EXPECT_EQ(look(4, 2, 5), "RRB./BBY.");
        slice->removeFromParent();
    }
}

TEST_F(DrawnNodeTest, AProgressTimerShowsASectorFromTwelveOClock) {
    ProgressTimer& timer = show(makeRef<ProgressTimer>(Sprite(frame("RG/BY"))));
    // Clockwise from the top, the middles of the four cells lie at 12.5, 37.5, 62.5 and 87.5
    // percent, so 70 percent passes three of them. Reversed runs the other way round, and 150
    // counts as full.
    const struct {
        float percentage;
        bool reversed;
        std::string_view seen;
    } cases[]{{0, false, "../.."},   {20, false, ".G/.."}, {50, false, ".G/.Y"}, {70, false, ".G/BY"},
              {150, false, "RG/BY"}, {0, true, "../.."},   {20, true, "R./.."},  {70, true, "R./BY"}};
    for (const auto& [percentage, reversed, seen] : cases) {
        timer.setPercentage(percentage);
        timer.setReversed(reversed);
        EXPECT_EQ(look(2, 2), seen) << percentage;
    }
}

TEST_F(DrawnNodeTest, StencilsNestInvertAndLeaveNothingBehind) {
    Node& outer = show(clip({0, 0, 30, 10}, false, fill(kRed)));
    outer.addChild(clip({0, 0, 10, 20}, true, fill(kYellow)));
    // The inner clipper hides its first column, but its yellow also stays within the 30 by 10 of
    // the outer one, because nested stencils intersect.
    EXPECT_EQ(look(4, 2), "..../RYY.");
    // This child is drawn after the nested clipper, so it shows whether the outer stencil is back
    // in force: the upper half of its 20 by 20 must stay hidden.
    outer.addChild(fill(kBlue, {20, 20}));
    EXPECT_EQ(look(4, 2), "..../BBY.");
    show(clip({0, 0, 10, 20}, false, fill(kGreen)), {30, 0});
    EXPECT_EQ(look(4, 2), "...G/BBYG");
    show(clip({}, true, fill(kRed, {10, 20})));
    show(clip({}, false, fill(kYellow)));
    // The white cell belongs to no clipper and comes last, so it would vanish if a stencil were
    // still active.
    show(fill(kWhite, {10, 10}), {10, 10});
    EXPECT_EQ(look(4, 2), "RW.G/RBYG");

    const auto copy = makeRef<RenderTexture>(Size(40, 20));
    copy->draw(*m_root);
    m_root->removeAllChildren();
    // The texture holds its rows from the bottom up, so the sprite must be flipped to match the
    // screen.
    show(Sprite::fromTexture(copy->getTexture())).setFlippedY(true);
    EXPECT_EQ(look(4, 2), "RW.G/RBYG");
}

TEST_F(DrawnNodeTest, AFrameAnimationChangesOnlyThePicture) {
    Sprite& sprite = show(makeRef<Sprite>());
    sprite.setFlippedX(true);
    const auto wide = frame("RG");
    const ActionPtr action = animate({wide, wide, frame("B")}, 0.1f);
    action->startWithTarget(&sprite);
    EXPECT_EQ(look(2, 1), "GR");
    // At 0.19 seconds the second of the three frames is up, and it repeats the first. The step of
    // a whole second then runs past the end at 0.3, where the last frame stays.
    action->step(0.19f);
    EXPECT_EQ(look(2, 1), "GR");
    action->step(1);
    EXPECT_EQ(look(2, 1), "B.");
    EXPECT_EQ(sprite.getContentSize(), Size(10, 10));
}

TEST_F(DrawnNodeTest, EveryKindOfNodeShowsInOneScene) {
    constexpr Color3B kSlate = Color3B::fromRgb(0x252D42), kGold = Color3B::fromRgb(0xC79A4B);
    show(makeRef<ColorLayer>(Color4B::from(kSlate)));
    show(makeRef<GradientLayer>(Color4B::from(kRed), Color4B::from(kBlue), Point(1, 0)), {40, 500})
        .setContentSize({200, 100});
    // The sprite turns clockwise about its bottom left corner and so hangs below y 600, covering
    // 500 to 600. Its top left cell, red, ends up at the top right.
    show(makeRef<Sprite>(frame("RG/BY", 50)), {280, 600}).setRotation(90);
    show(makeRef<Sprite>(frame("W", 100)), {420, 500}).setOpacity(128);
    show(makeRef<NineSlice>(frame("YYY/YBY/YYY", 4), Rect(4, 4, 4, 4)), {560, 500}).setContentSize({200, 100});
    show(makeRef<ProgressTimer>(Sprite(frame("G", 100))), {800, 500}).setPercentage(62);

    SpriteBatch& tiles = show(makeRef<SpriteBatch>(frame("W./.W")), {50, 400});
    for (float x = 0; x < 800; x += 20)
        tiles.addSprite()->setPosition(x, 60);

    const auto disc = makeRef<ShapeNode>();
    std::vector<Point> rim;
    // Steps of 3.6 degrees give about a hundred corners, enough for the polygon to pass as a
    // circle.
    for (float degrees = 0; degrees < 360; degrees += 3.6f)
        rim.push_back(Point(100, 60) + Point(std::cos(toRadians(degrees)), std::sin(toRadians(degrees))) * 45);
    disc->addPolygon(rim, kNoTint);
    show(makeRef<ClippingNode>(disc, true), {40, 300}).addChild(fill(kGold, {200, 120}));
    show(makeRef<ShapeNode>(), {280, 300}).addPolygon({{{0, 0}, {120, 0}, {60, 120}}}, Color4B::from(kGreen));

    const auto badge = makeRef<RenderTexture>(Size(100, 100));
    Sprite emblem(frame("BR/YG", 50));
    emblem.setPosition(50, 50);
    badge->draw(emblem);
    show(Sprite::fromTexture(badge->getTexture()), {440, 310}).setFlippedY(true);

    ParticleSystem& sparks = show(ParticleSystem::fromFile("particle/xiaojili_fx.plist"), {720, 360});
    for (int step = 0; step < 20; ++step)
        sparks.update(0.02f);

    Label& heading = show(makeRef<Label>("Quelmarch, by the Sea", "font/heading.ttf", 44), {40, 200});
    heading.setColor(kGold);
    heading.setShadow(Label::Shadow{{2, -3}, 2, Color4B::from(kBlack)});
    // The text mixes accented letters, a byte that is invalid in UTF-8 and a Chinese character, so
    // one label meets all of them.
    Label& body = show(makeRef<Label>("The quick brown fox jumps over the lazy dog.\nÉpée +12, 1,450 gold \xFF 剑",
                                      "font/font.ttf", 18.2f),
                       {40, 130});
    body.setScale(1.25f);
    show(makeRef<Label>("Level 27 Warden of the Marsh", "font/font.ttf", 24), {40, 90})
        .setStroke(Label::Stroke{1.6f, Color4B::fromArgb(0xFF8A2010)});
    show(makeRef<Label>("Small print stays legible at twelve points", "font/regular.ttf", 12), {40, 60});
    show(makeRef<BitmapLabel>("1234567890", "font/normal.fnt"), {600, 200});

    drawFrame();
    Renderer& renderer = Renderer::instance();
    // The outline and the statistics are drawn straight onto the finished frame, so they must come
    // after drawFrame() and before the pixels are read.
    renderer.drawRectOutline(body.getBoundingBox(), Color4B::from(kGreen), {});
    renderer.drawStats(0.02f);
    const Image screen = renderer.readPixels();
    std::filesystem::create_directories("gallery");
    EXPECT_TRUE(screen.savePng("gallery/engine_nodes.png"));

    // Half-opaque white over the slate gives 37 + (255 - 37) * 128 / 255 = 146 for red. The probe
    // at 825, 465 hits the last tile, centred at 830, 460, and the one at 140, 360 looks through
    // the middle of the hole in the gold.
    const struct {
        int x, y;
        Color3B color;
    } probes[]{{40, 550, kRed},    {239, 550, kBlue},           {140, 550, {127, 0, 128}}, {300, 580, kBlue},
               {360, 580, kRed},   {470, 550, {146, 150, 161}}, {561, 550, kYellow},       {566, 550, kBlue},
               {890, 510, kGreen}, {810, 590, kSlate},          {825, 465, kWhite},        {50, 310, kGold},
               {140, 360, kSlate}, {340, 340, kGreen},          {460, 390, kBlue},         {520, 330, kGreen},
               {100, 130, kGreen}};
    for (const auto& [x, y, color] : probes) {
        const Color3B seen = colorAt(screen, x, y);
        // The limit applies to the sum of the differences in all three channels, which leaves room
        // for rounding in the blending.
        EXPECT_LE(std::abs(seen.r - color.r) + std::abs(seen.g - color.g) + std::abs(seen.b - color.b), 4)
            << "at " << x << ", " << y;
    }
    // The exact pixels of particles and text are not fixed here, so it is enough that more than
    // 100 in each area differ from the background.
    for (const Rect& area : {Rect(680, 320, 80, 80), heading.getBoundingBox(), Rect(600, 200, 100, 20)}) {
        int painted = 0;
        for (int y = static_cast<int>(area.minY()); y < static_cast<int>(area.maxY()); ++y) {
            for (int x = static_cast<int>(area.minX()); x < static_cast<int>(area.maxX()); ++x)
                painted += colorAt(screen, x, y) != kSlate;
        }
        EXPECT_GT(painted, 100) << "around " << area.x << ", " << area.y;
    }
}

TEST_F(DrawnNodeTest, AGroupFadeDimsASubtreeOverItsOwnOpacitiesAndNests) {
    const auto outer = makeRef<Node>();
    const auto inner = makeRef<Node>();
    const auto plain = fill(kWhite);
    const auto halfSeen = fill(kWhite);
    halfSeen->setOpacity(128);
    const auto additive = makeRef<Sprite>(frame("W"));
    additive->setBlendFunc({BlendFactor::One, BlendFactor::One});
    // Nodes given to show() are placed by their corner, but this one is added by hand and would
    // otherwise be centred on its position.
    additive->setAnchorPoint(kAnchorBottomLeft);
    outer->addChild(plain);
    outer->addChild(inner);
    inner->setPosition({50, 0});
    inner->addChild(halfSeen);
    additive->setPosition({100, 0});
    inner->addChild(additive);
    show(outer);
    outer->setGroupOpacity(128);
    inner->setGroupOpacity(128);
    const Image screen = drawFrame();
    EXPECT_NEAR(colorAt(screen, 5, 5).r, 128, 2) << "a group fade";
    // Three halves multiply, the outer fade, the inner fade and the node's own opacity: 255 / 8 is
    // about 32.
    EXPECT_NEAR(colorAt(screen, 55, 5).r, 32, 2) << "nested, over the node's own";
    // With both blend factors at One, alpha has no effect on the result, so the fades must scale
    // the colour itself: 255 / 4 is about 64.
    EXPECT_NEAR(colorAt(screen, 155, 5).r, 64, 2) << "a source taken as it is fades in colour too";

    outer->setGroupOpacity(kOpaque);
    inner->setGroupOpacity(kOpaque);
    EXPECT_EQ(colorAt(drawFrame(), 5, 5), kWhite);
}

} // namespace
} // namespace engine
