/*
 * Checks how picture files become textures: the pixel formats, the PVR and masked JPEG decoders,
 * refusal of damaged files, lookup by alternative names, and loading in the background. The png(),
 * jpeg() and pvr() helpers return file contents as strings, which the tests patch or cut before
 * writing them under the name that selects a decoder. Background results arrive in two stages,
 * first the wait for the loads and then the work posted to the frame loop.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/FrameQueue.h"
#include "engine/io/FileSystem.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/DrawingTest.h"

#include <SDL_image.h>

#include <map>

namespace engine {
namespace {

using namespace std::string_literals;

class TextureCacheTest : public DrawingTest {
protected:
    std::string png(std::string_view spelling) {
        picture(spelling).savePng(m_folder.path("scratch"));
        return readFile(m_folder.path("scratch")).value();
    }

    // Cells of 16 pixels fill whole JPEG blocks even where colour is stored at half resolution, so
    // neighbouring cells do not bleed into each other. The scratch file has no extension:
    // SDL_image recognises the PNG by its content, and the JPEG then overwrites it.
    std::string jpeg(std::string_view spelling) {
        constexpr int kBlockSize = 16;
        picture(spelling, kBlockSize).savePng(m_folder.path("scratch"));
        SDL_Surface* surface = IMG_Load(m_folder.path("scratch").c_str());
        IMG_SaveJPG(surface, m_folder.path("scratch").c_str(), 100);
        SDL_FreeSurface(surface);
        return readFile(m_folder.path("scratch")).value();
    }

    // Two texels side by side, after one byte of metadata.
    static std::string pvr(const std::string& layout, const std::string& texels) {
        // The fields add up to the 52 bytes of a PVR version 3 header: 8 + 8 + 36. Numbers are
        // little-endian, so one byte is enough for the height at 24, the width at 28 and the
        // metadata length at 48.
        std::string header = "PVR\3\0\0\0\0"s + layout + std::string(36, '\0');
        header[24] = 1;
        header[28] = 2;
        header[48] = 1;
        return header + '?' + texels;
    }

    TextureCache& m_cache = TextureCache::instance();
};

TEST_F(TextureCacheTest, DrawsEveryPixelFormatAtAnOddSize) {
    picture("RG./BYW", 1).savePng(m_folder.path("odd.png"));
    show(makeRef<ColorLayer>(Color4B::from(kBlue)));
    // Six pixels take 24 bytes at four bytes each and 12 at two. The transparent pixel lets the
    // blue layer through, except in Rgb565, which has no alpha. Three two-byte pixels make a
    // 6-byte row, which would come out skewed if rows were taken to be padded to four bytes.
    const struct {
        PixelFormat format;
        std::size_t bytes;
        std::string_view seen;
    } cases[]{{PixelFormat::Rgba8888, 24, "RGB/BYW"},
              {PixelFormat::Rgba4444, 12, "RGB/BYW"},
              {PixelFormat::Rgb565, 12, "RG./BYW"}};
    for (const auto& [format, bytes, seen] : cases) {
        const ScopedPixelFormat scope(format);
        Sprite& sprite = show(Sprite::fromFile("odd.png"));
        EXPECT_EQ(look(3, 2, 1), seen);
        EXPECT_EQ(m_cache.getByteCount(), bytes);
        sprite.removeFromParent();
        // Without this the next pass would get the texture already made in the previous format,
        // and the byte count would not match.
        m_cache.removeUnused();
    }
}

TEST_F(TextureCacheTest, DecodesEachPvrLayout) {
    // The octal escapes give the bits of each channel, \10 being 8. Packed texels are
    // little-endian: bytes 0F F0 read as F00F, full red and full alpha, and 00 F8 reads as F800,
    // the five red bits of 5-6-5. The s suffix keeps the zero bytes in the strings.
    for (const std::string& file :
         {pvr("rgba\10\10\10\10", "\xFF\0\0\xFF\0\0\xFF\xFF"s), pvr("rgb\0\10\10\10\0"s, "\xFF\0\0\0\0\xFF"s),
          pvr("rgba\4\4\4\4", "\x0F\xF0\xFF\0"s), pvr("rgb\0\5\6\5\0"s, "\0\xF8\x1F\0"s)}) {
        const auto image = Image::load(m_folder.write("two.pvr", file));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->getPixel(0, 0), Color4B::from(kRed));
        EXPECT_EQ(image->getPixel(1, 0), Color4B::from(kBlue));
    }
}

TEST_F(TextureCacheTest, TakesAMaskedPicturesOpacityFromTheFirstChannelOfItsMask) {
    m_folder.write("cloud.mska", jpeg("RB"));
    const auto image = Image::load(m_folder.write("cloud.jrgb", jpeg("GG")));
    ASSERT_TRUE(image);
    // The picture is green throughout. The red half of the mask has a full first channel and the
    // blue half an empty one, and the margins absorb JPEG loss.
    EXPECT_GT(image->getPixel(4, 4).g, 250);
    EXPECT_GT(image->getPixel(4, 4).a, 250);
    EXPECT_LT(image->getPixel(28, 4).a, 5);
}

TEST_F(TextureCacheTest, RefusesDamagedPicturesWithAnError) {
    const std::string goodPng = png("RG/BY");
    const std::string goodJpeg = jpeg("RG/BY");
    const std::string goodPvr = pvr("rgba\4\4\4\4", "abcd");
    const auto patched = [](std::string file, std::size_t at, std::string_view bytes) {
        return file.replace(at, bytes.size(), bytes);
    };
    m_folder.write("other_size.mska", jpeg("W"));
    // The patches land on size fields: the PNG width starts at byte 16, and the JPEG height and
    // width follow 5 bytes after the start of the frame marker. A metadata length of FFFFFFFF
    // added to the 52-byte header would wrap to 51 in 32 bits. Both jpeg.qmimg and unknown.bmp
    // hold sound pictures whose names do not fit them.
    const std::map<std::string, std::string> files{
        {"empty.png", ""},
        {"cut.png", goodPng.substr(0, goodPng.size() / 2)},
        {"huge.png", patched(goodPng, 16, "\x7F\xFF")},
        {"jpeg.qmimg", goodJpeg},
        {"cut.jpg", goodJpeg.substr(0, goodJpeg.size() - 8)},
        {"header.jpg", goodJpeg.substr(0, 30)},
        {"huge.jpg", patched(goodJpeg, goodJpeg.find("\xFF\xC0") + 5, "\xF0\xF0\xF0\xF0")},
        {"no_mask.jrgb", goodJpeg},
        {"other_size.jrgb", goodJpeg},
        {"cut.pvr", goodPvr.substr(0, goodPvr.size() - 1)},
        {"huge.pvr", patched(goodPvr, 24, "\xFF\xFF\xFF\xFF")},
        {"metadata.pvr", patched(goodPvr, 48, "\xFF\xFF\xFF\xFF")},
        {"compressed.pvr", patched(goodPvr, 8, "\3\0\0\0\0\0\0\0"s)},
        {"unknown.bmp", goodPng},
    };
    for (const auto& [name, bytes] : files) {
        m_folder.write(name, bytes);
        EXPECT_EQ(m_cache.load(name), nullptr) << name;
        EXPECT_EQ(takeErrors().size(), 1u) << name;
    }
}

TEST_F(TextureCacheTest, KnowsAPackedPictureByEachOfItsNames) {
    const RefPtr<Texture> texture = m_cache.load(m_folder.write("ui.qmimg", png("R")));
    ASSERT_TRUE(texture);
    // The reference held above makes the texture count as used, so it survives this call and can
    // be found again under the other name.
    m_cache.removeUnused();
    EXPECT_EQ(m_cache.load("ui.png"), texture.get());
    m_cache.remove("ui.png");
    EXPECT_EQ(m_cache.find("ui.qmimg"), nullptr);
}

TEST_F(TextureCacheTest, EveryBackgroundLoadCompletesOnTheFrameLoopUnlessDropped) {
    for (const char* name : {"new.png", "cached.png", "dropped.png"})
        m_folder.write(name, png("R"));
    m_folder.write("damaged.png", "junk");
    Texture* cached = m_cache.load("cached.png");

    std::map<std::string, Texture*> results;
    std::vector<Subscription> loads;
    // The name is captured by value because the callback runs after the loop variable is gone.
    for (const char* name : {"new.png", "cached.png", "missing.png", "damaged.png", "dropped.png"})
        loads.push_back(m_cache.loadInBackground(name, [&, name](Texture* texture) { results[name] = texture; }));
    // Destroying the subscription cancels its callback, which is why dropped.png has no entry
    // among the expected results.
    loads.pop_back();
    m_cache.waitForBackgroundLoads();
    // Even the picture that was cached beforehand is not reported yet: callbacks wait for the
    // posted work.
    EXPECT_TRUE(results.empty());

    // The format changes after the loads have finished in the background, so finding Rgb565 below
    // shows that it is chosen when the texture is made on the frame loop.
    const ScopedPixelFormat formatOnFinishing(PixelFormat::Rgb565);
    runPostedWork();
    Texture* loaded = m_cache.find("new.png");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getFormat(), PixelFormat::Rgb565);
    const decltype(results) expected{
        {"new.png", loaded}, {"cached.png", cached}, {"missing.png", nullptr}, {"damaged.png", nullptr}};
    EXPECT_EQ(results, expected);
    // Two loads give null, but together they log a single error.
    EXPECT_EQ(takeErrors().size(), 1u);
}

} // namespace
} // namespace engine
