/*
 * Turns short text descriptions into drawables, shows them on a 100 x 100 view and compares single
 * pixels with colours worked out by hand. The pictures are generated in SetUp() from a few flat
 * colours, so scaling, mirroring, tinting and blending each leave a result that can be calculated.
 * Further tests cover sizes, malformed text, reuse of drawables, shader effects and the loss of
 * the graphics context. Most pixel checks go through showDrawable() and at(), which depend on the
 * subject view from SetUp() staying on the screen.
 */
#include "app/GameScene.h"
#include "app/ui/base/View.h"
#include "app/ui/drawable/DrawableFactory.h"
#include "app/ui/drawable/DrawableImage.h"
#include "app/ui/drawable/DrawableManager.h"
#include "app/ui/drawable/DrawableSelector.h"
#include "app/ui/utils/LightScanSprite.h"
#include "app/ui/utils/ShaderSprites.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Image.h"
#include "tests/support/GameTest.h"
#include "tests/support/TempFolder.h"
#include "util/FileUtils.h"

#include <SDL_image.h>
#include <fmt/core.h>

#include <string>
#include <utility>

using engine::Color3B;
using engine::Point;

namespace {

constexpr Color3B kBrick{160, 40, 20};
constexpr Color3B kSky{20, 80, 200};
// The brightness of kBrick: 0.299 x 160 + 0.587 x 40 + 0.114 x 20 is about 74.
constexpr Color3B kBrickGray{74, 74, 74};
// Equals each channel of kBrick times 1.2 plus 15: 160 gives 207, 40 gives 63 and 20 gives 39.
constexpr Color3B kBrickLit{207, 63, 39};
// The background behind the subject (hex 006400), seen wherever a drawable leaves a gap or is
// translucent.
constexpr Color3B kGround{0, 100, 0};
constexpr int kSide = 40;
constexpr int kSubject = 1;

// The three channel differences are added up: 4 off in each channel makes 12 and still passes, 5
// off in each makes 15 and fails. This leaves room for rounding and JPEG loss.
MATCHER_P(Looks, color, fmt::format("is about {} {} {}", color.r, color.g, color.b)) {
    *result_listener << fmt::format("is {} {} {}", arg.r, arg.g, arg.b);
    return std::abs(arg.r - color.r) + std::abs(arg.g - color.g) + std::abs(arg.b - color.b) <= 12;
}

class DrawableTest : public GameTest {
protected:
    void SetUp() override {
        launch(kDesignScreen);
        addPicture("brick.png", kBrick, kBrick);
        addPicture("sky.png", kSky, kSky);
        addPicture("halves.png", kBrick, kSky);
        show(R"(<FrameLayout width="300" height="300" background="color_layer:ff006400">
                  <View id="1" width="100" height="100" margin="100,0,0,100"/>
                </FrameLayout>)");
    }

    // The left half in one colour and the right in another.
    void addPicture(const std::string& name, Color3B left, Color3B right, std::uint8_t opacity = engine::kOpaque) {
        engine::Image image(kSide, kSide);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x)
                image.setPixel(x, y, engine::Color4B::from(x < kSide / 2 ? left : right, opacity));
        }
        const std::string path = writableFolder().path(name);
        if (name.ends_with(".png") || name.ends_with(".qmimg")) {
            image.savePng(path);
        } else {
            // SDL uses these pixels in place without copying them, so the image has to outlive the
            // surface; freeing the surface leaves them alone.
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.getBytes().data(), kSide, kSide, 32,
                                                                      kSide * 4, SDL_PIXELFORMAT_RGBA32);
            IMG_SaveJPG(surface, path.c_str(), 100);
            SDL_FreeSurface(surface);
        }
        addContent(name, engine::readFile(path).value());
    }

    Drawable* parse(std::string_view text) { return DrawableFactory::parseFromString(&scene(), text); }

    // The state is announced after the drawable is in place, so that it reaches the new background
    // and not the previous one.
    void showDrawable(Drawable* drawable, DrawableState state = DrawableState::Normal) {
        view(kSubject)->setBackground(drawable, false);
        view(kSubject)->notifyStateChanged(state);
    }

    void showSprite(engine::RefPtr<engine::Sprite> sprite) {
        DrawableImage* image = DrawableImage::create(&scene());
        image->setImage(std::move(sprite));
        showDrawable(image);
    }

    // From the bottom-left corner of the subject, which is 100 x 100.
    engine::Color4B at(Point point = {50, 50}) { return pixelAt(centerOf(view(kSubject)) + point - Point(50, 50)); }
};

TEST_F(DrawableTest, EachKindDrawsWhatItDescribes) {
    using enum DrawableState;
    addPicture("veil.qmimg", kBrick, kBrick, 128);
    addPicture("photo.qmjpg", kBrick, kBrick);
    // No ghost.png is ever added. The description that names it has to be put together from this
    // colour picture and the .mska mask, whose gray 128 acts as half opacity.
    addPicture("ghost.jrgb", kBrick, kBrick);
    addPicture("ghost.mska", {128, 128, 128}, {128, 128, 128});
    // Blends are worked out over kGround. Half-opaque brick gives (80, 70, 10); adding gives (160,
    // 140, 20); multiplying gives 40 x 100 / 255, about 16, in green and nothing elsewhere. A
    // plain stretch of halves.png changes colour at x 50, so brick at 70 shows that a nine-patch
    // does not stretch evenly. The mirrored picture has four strips of 25: brick, sky, sky, brick.
    // Repeated tiles keep their 40 pixels, and x 90 stays bare because a third tile would not fit.
    // An explicit null for a state draws nothing.
    const struct {
        const char* description;
        Color3B expected;
        DrawableState state = Normal;
        Point point = {50, 50};
    } cases[] = {
        {"image:halves.png", kSky, Normal, {90, 50}},
        {"image:halves.png,1", kBrick, Normal, {90, 50}},
        {"image:halves.png,null,null,null,3", kBrick, Normal, {90, 50}},
        {"image:brick.png", kBrickLit, Pressed},
        {"image:brick.png", kBrickGray, Disabled},
        {"image:brick.png,sky.png,null,null", kSky, Pressed},
        {"image:brick.png,sky.png,null,null", kGround, Selected},
        {"image:veil.qmimg", {80, 70, 10}},
        {"image:photo.qmjpg", kBrick},
        {"image:ghost.png", {80, 70, 10}},
        {"image_hsv:brick.png", kBrick},
        {"9patch:halves.png", kBrick, Normal, {70, 50}},
        {"9patch:halves.png", kSky, Normal, {90, 50}},
        {"9patch:sky.png,null,brick.png,null,1,2,3,4", kBrick, Disabled},
        {"mirror_image:halves.png", kSky, Normal, {60, 50}},
        {"mirror_image:halves.png", kBrickGray, Disabled, {90, 50}},
        {"mirror_image:brick.png,sky.png", kSky, Pressed},
        {"image_selector:brick.png,super_light,normal,normal,normal", {255, 99, 70}},
        {"image_selector:brick.png,normal,outline,normal,normal", {255, 204, 36}, Pressed, {-2, 50}},
        {"image_selector:brick.png,normal,nonsense,normal,normal", kBrickLit, Pressed},
        {"9patch_selector:brick.png,dark,normal,normal,normal", {94, 24, 12}},
        {"9patch_selector:brick.png,normal,invisible,normal,normal", kGround, Pressed},
        {"mirror_selector:brick.png,add,normal,normal,normal", {160, 140, 20}},
        {"mirror_selector:brick.png,multiply,normal,normal,normal", {0, 16, 0}},
        {"glow_image:brick.png,3", {160, 140, 20}},
        {"color_layer:80ff0000", {128, 50, 0}, Selected},
        {"color_layer:ff000000,ff0000ff,0,0", engine::kBlue, Pressed},
        {"gradient:ff000000,ffff0000,1,0", {192, 0, 0}, Normal, {75, 50}},
        {"repeat_image:halves.png", kBrick, Normal, {50, 70}},
        {"repeat_image:halves.png", kGround, Normal, {90, 50}},
    };
    for (const auto& each : cases) {
        // Parsed afresh for each case, so no state or effect carries over from the one before.
        showDrawable(parse(each.description), each.state);
        EXPECT_THAT(at(each.point), Looks(each.expected)) << each.description;
    }

    addContent("still.plist",
               "<plist><dict><key>texture</key><string>sky.png</string>"
               "<key>maxParticles</key><integer>9</integer><key>life</key><real>1</real></dict></plist>");
    showDrawable(parse("particle:still.plist,30,20"));
    // The particles need time to be emitted before there is anything to see.
    stepSeconds(0.5f);
    EXPECT_THAT(at({0, 0}), Looks(kSky));
}

TEST_F(DrawableTest, EveryEffectComesOffAgain) {
    for (const char* effect : {"light", "super_light", "gray", "dark", "outline", "invisible", "add", "multiply"}) {
        auto* image =
            dynamic_cast<DrawableImage*>(parse(fmt::format("image_selector:brick.png,normal,{},gray,gray", effect)));
        // The tint keeps red and blue and removes green, turning brick into (160, 0, 20). Removing
        // the effect must bring back this tinted look, not the untinted picture.
        image->setColor({255, 0, 255});
        showDrawable(image, DrawableState::Pressed);
        showDrawable(image, DrawableState::Normal);
        EXPECT_THAT(at(), Looks(Color3B{160, 0, 20})) << effect;
        // Outside the picture's left edge, where a leftover outline would be seen.
        EXPECT_THAT(at({-2, 50}), Looks(kGround)) << effect;
    }
}

TEST_F(DrawableTest, AnEffectOutlastsANewPictureAndTheBackground) {
    DrawableImage* image = DrawableImage::create(&scene(), "sky.png");
    showDrawable(image, DrawableState::Disabled);
    // The view's state is not announced again after the change, so the drawable itself has to put
    // the gray on the new picture.
    image->setImage("brick.png");
    EXPECT_THAT(at(), Looks(kBrickGray));

    enterBackground();
    enterForeground();
    EXPECT_THAT(at(), Looks(kBrickGray));
}

TEST_F(DrawableTest, NaturalSizes) {
    // A scale of 2 doubles 40 to 80, and a mirrored picture is twice as wide. In the 64 x 64 case
    // the unknown second picture counts too, as brick.png alone would give 40 x 40. Colour layers
    // have no size of their own, and a particle effect takes its size from the description.
    const std::pair<const char*, engine::Size> cases[] = {
        {"image:brick.png,3,2", {80, 80}},      {"image:null", {0, 0}},
        {"mirror_image:brick.png", {80, 40}},   {"image:brick.png,battles/unknown.png,null,null", {64, 64}},
        {"9patch:brick.png,1,2,3,4", {40, 40}}, {"color_layer:ff000000", {0, 0}},
        {"repeat_image:brick.png", {40, 40}},   {"particle:particle/login_dust.plist,30,20", {30, 20}},
    };
    for (const auto& [description, size] : cases)
        EXPECT_EQ(parse(description)->getDrawableSize(), size) << description;
}

TEST_F(DrawableTest, ANinePatchIsSqueezedIntoASmallerBox) {
    Drawable* patch = parse("9patch:halves.png");
    showDrawable(patch);
    // Half the patch's own width of 40, so its ends cannot keep their size: brick fills up to x 10
    // and sky up to 20. Ground at 25 shows that nothing spills over.
    patch->setDesireSize(20, 100);
    EXPECT_THAT(at({5, 90}), Looks(kBrick));
    EXPECT_THAT(at({15, 90}), Looks(kSky));
    EXPECT_THAT(at({25, 90}), Looks(kGround));
}

TEST_F(DrawableTest, MalformedDescriptionsGiveNothing) {
    for (const char* text : {"", "brick.png", "paint:brick.png", "image:a,b,c,d,1,2", "9patch:a,b", "glow_image:a,2,3",
                             "color_layer:1,2", "repeat_image:"})
        EXPECT_EQ(parse(text), nullptr) << text;
    // A colour is exactly six hex digits. The sign and the leading space are listed because common
    // number parsers accept them.
    for (const char* text : {"", "ffffff", "color:", "color:1,2", "colour:ffffff", "color:FFF", "color:12345",
                             "color:FFFFFFFF", "color:a0281g", "color:+a0281", "color: a0281"})
        EXPECT_EQ(DrawableFactory::parseColor3B(&scene(), text), nullptr) << text;

    // The descriptions below are reported as errors besides giving null, so the expectation has to
    // be set before they are parsed.
    expectError("DrawableFactory");
    for (const char* text :
         {"image_selector:a,b", "9patch_selector:a", "mirror_selector:a", "gradient:1,2", "particle:a"})
        EXPECT_EQ(parse(text), nullptr) << text;
}

TEST_F(DrawableTest, TextColoursFallBackToTheNormalState) {
    EXPECT_EQ(DrawableFactory::parseColor3B(&scene(), "color:a02814")->get(DrawableState::Pressed), kBrick);
    // The third place belongs to the disabled state, and hex 1450c8 is (20, 80, 200).
    EXPECT_EQ(DrawableFactory::parseColor3B(&scene(), "color:0,0,1450c8,0")->get(DrawableState::Disabled), kSky);
}

TEST_F(DrawableTest, AnItemGetsAPictureOfItsOwnContextThatIsNoLongerShownAsGoodAsNew) {
    // Drawables are reused only between active() and deactive(), so make() has to run inside that
    // pair.
    const auto forItem = [](const auto& make) {
        DrawableManager::getInstance()->active();
        Drawable* drawable = make();
        DrawableManager::getInstance()->deactive();
        return drawable;
    };
    const auto halves = [&] { return DrawableImage::create(&scene(), "halves.png"); };
    GameContext other;
    // Same picture but another context. It is made first, so a search that ignored the context
    // could hand it out in place of the right one below.
    forItem([&] { return DrawableImage::create(&other, "halves.png"); });

    Drawable* first = forItem([&] { return parse("image:halves.png,1,2"); });
    showDrawable(first, DrawableState::Disabled);
    // The first drawable is still on the view and must not be given to a second user.
    EXPECT_NE(forItem(halves), first);

    view(kSubject)->setBackground(nullptr, false);
    // Off the view it is free, but a request outside the active() pair still gets a new one.
    EXPECT_NE(halves(), first);
    forItem([&] {
        // The first request takes the freed drawable. The second must not get it again, although
        // it is not yet back on a view.
        EXPECT_EQ(halves(), first);
        EXPECT_NE(halves(), first);
        return first;
    });
    showDrawable(first);
    // The drawable was made turned round, at double scale, and shown disabled. Sky at x 90 and a
    // width of 40 instead of 80 show that all three were reset.
    EXPECT_THAT(at({90, 50}), Looks(kSky));
    EXPECT_EQ(first->getDrawableWidth(), kSide);
}

TEST_F(DrawableTest, ShaderSpritesDrawTheirEffects) {
    const auto shifted = engine::makeRef<HSVSprite>(FileUtils::getAutoSpriteFrame("brick.png"));
    // A third of the colour circle moves each channel on by one place: (160, 40, 20) becomes (20,
    // 160, 40).
    shifted->setShift({.hue = 1.0f / 3});
    showSprite(shifted);
    EXPECT_THAT(at(), Looks(Color3B{20, 160, 40}));

    const auto blurred = engine::makeRef<BlurSprite>("halves.png");
    blurred->setBlurSize(10);
    showSprite(blurred);
    // Ten units left of the seam the blur mixes three parts brick with one part sky: red is 0.75 x
    // 160 + 0.25 x 20 = 125.
    EXPECT_THAT(at({40, 50}), Looks(Color3B{125, 50, 65}));

    addPicture("veil.png", engine::kBlack, engine::kBlack, 64);
    showSprite(engine::makeRef<OuterBloomSprite>("veil.png"));
    // Neither the black picture nor the green ground has any red, so it can only come from the
    // bloom.
    EXPECT_GT(at().r, 80);
}

TEST_F(DrawableTest, TheBandOfLightCrossesThePictureAndThenWaits) {
    const auto sprite = engine::makeRef<LightScanSprite>("brick.png", "sky.png");
    showSprite(sprite);
    sprite->setInterval(2);
    sprite->startScan(0.1f);
    EXPECT_THAT(at({10, 50}), Looks(kBrick));

    // The band is as wide as the picture, and its centre goes from -1 to 2.
    sprite->updateMaskMove(10);
    EXPECT_THAT(at({30, 50}), Looks(Color3B{180, 120, 220}));
    EXPECT_THAT(at({70, 50}), Looks(kBrick));

    // Another 2 takes the band to its end at 2, where the wait of 2 seconds begins. The two steps
    // of 1.5 outlast it, and the second left over is dropped: the band stands at exactly -1 before
    // it moves on to -0.9.
    sprite->updateMaskMove(20);
    sprite->updateMaskMove(1.5f);
    sprite->updateMaskMove(1.5f);
    EXPECT_FLOAT_EQ(sprite->getScanPosition(), -1);
    sprite->updateMaskMove(1);
    EXPECT_FLOAT_EQ(sprite->getScanPosition(), -0.9f);
}

} // namespace

// Pictures, glyphs, programs and buffers all go with the context and have to be built again in the new one.
TEST_F(DrawableTest, TheScreenComesBackWholeAfterTheGlContextWasLost) {
    show(R"(<FrameLayout width="match_parent" height="match_parent">
              <TextView text="Gained: Iron Ore x3" font_size="30" stroke="true" margin="320,0,0,400"/>
              <BMFontView font_file="font/gold.fnt" text="1234567" margin="700,0,0,250"/>
              <View width="120" height="60" background="9patch:halves.png" margin="320,0,0,200"/>
              <View width="120" height="60" background="image_hsv:brick.png" margin="460,0,0,200"/>
            </FrameLayout>)");
    // The subject is not part of the layout above; it comes from SetUp(), whose layout stays up
    // beneath this one.
    showDrawable(parse("image:brick.png"), DrawableState::Disabled);
    engine::Image before = drawFrame();
    const auto drawn = before.getBytes();
    ASSERT_GT(std::ranges::count_if(drawn, [](std::uint8_t channel) { return channel > 200; }), 400)
        << "no text was drawn";
    ASSERT_THAT(at(), Looks(kBrickGray));

    enterBackground();
    enterForeground();
    engine::Image after = drawFrame();
    // Byte for byte, without the tolerance of Looks, so anything that moves by itself in this
    // layout would break the comparison.
    EXPECT_TRUE(std::ranges::equal(drawn, after.getBytes()));
    EXPECT_THAT(at(), Looks(kBrickGray));
}
