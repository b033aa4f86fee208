/*
 * Writes small atlases to disk and checks what the sprite frame cache makes of them: trimmed and
 * turned frames, two atlases sharing a frame name, and damaged lists. The text helpers nest into
 * one property list, addAtlas() stores it beside its picture and loads it, and results are read
 * back through find() or from the drawn screen. The cache is a single shared instance that the
 * fixture only refers to.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/scene/Sprite.h"
#include "tests/support/DrawingTest.h"

namespace engine {
namespace {

std::string field(const std::string& key, const std::string& value) {
    return "<key>" + key + "</key><string>" + value + "</string>";
}

std::string entry(const std::string& name, const std::string& fields) {
    return "<key>" + name + "</key><dict>" + fields + "</dict>";
}

std::string plist(const std::string& frames) {
    return "<plist><dict>" + entry("frames", frames) + "</dict></plist>";
}

const std::string kRotated = "<key>rotated</key><true/>";

class SpriteFrameCacheTest : public DrawingTest {
protected:
    // The list names no picture, so the two files belong together by their base name alone, and
    // both must exist before the cache is asked to load.
    bool addAtlas(const std::string& base, const std::string& text) {
        // "RGB/WY." upright, and the same turned clockwise.
        picture("RGBWR/WY.YG/....B").savePng(m_folder.path(base + ".qmimg"));
        m_folder.write(base + ".plist", text);
        return m_cache.addAtlas(base + ".plist");
    }

    SpriteFrameCache& m_cache = SpriteFrameCache::instance();
};

TEST_F(SpriteFrameCacheTest, TrimmedAndRotatedFramesShowUprightAndFlipInsideTheirWholeSize) {
    const std::string trim = field("offset", "10, 0") + field("size", "40,30");
    // A turned frame still states its upright width and height: rect 30,0,30,20 covers 20 by 30
    // pixels, the last two columns of the picture.
    ASSERT_TRUE(addAtlas("ui", plist(entry("upright", field("rect", "0,0,30,20") + trim) +
                                     entry("turned", field("rect", "30,0,30,20") + kRotated + trim))));
    for (const char* name : {"upright", "turned"}) {
        SCOPED_TRACE(name);
        Sprite& sprite = show(Sprite::fromFrameName(name));
        EXPECT_EQ(sprite.getContentSize(), Size(40, 30));
        // The offset counts from the top left corner of the whole size, so 10, 0 leaves the left
        // column and the bottom row empty. Flipping mirrors these margins along with the picture.
        EXPECT_EQ(look(4, 3), ".RGB/.WY./....");
        sprite.setFlippedX(true);
        EXPECT_EQ(look(4, 3), "BGR./.YW./....");
        sprite.setFlippedY(true);
        EXPECT_EQ(look(4, 3), "..../.YW./BGR.");
        sprite.removeFromParent();
    }
}

TEST_F(SpriteFrameCacheTest, RemovingAnAtlasUncoversTheFramesOfAnother) {
    ASSERT_TRUE(addAtlas("first", plist(entry("shared", field("rect", "0,0,1,1")))));
    ASSERT_TRUE(addAtlas("second", plist(entry("shared", field("rect", "0,0,2,2")))));
    // Holding a reference keeps this frame alive, so the comparison below cannot match a new frame
    // at a reused address.
    const RefPtr<SpriteFrame> first = m_cache.find("shared");
    EXPECT_TRUE(m_cache.addAtlas("first.plist"));
    EXPECT_EQ(m_cache.find("shared"), first.get());

    m_cache.removeAtlas("first.plist");
    EXPECT_EQ(m_cache.find("shared")->getSize(), Size(2, 2));
    m_cache.removeAtlas("second.plist");
    EXPECT_EQ(m_cache.find("shared"), nullptr);
}

TEST_F(SpriteFrameCacheTest, ADamagedAtlasIsLoggedAndAddsNoFrame) {
    const std::string good = entry("good", field("rect", "0,0,1,1"));
    // The sound frame comes before the bad one, so its absence afterwards shows that an atlas is
    // taken whole or not at all.
    const auto withFrame = [&](const std::string& fields) { return plist(good + entry("bad", fields)); };
    std::string nested = good;
    for (int depth = 0; depth < 100; ++depth)
        nested = entry("deeper", nested);

    // The turned rect 0,0,50,30 would just fit the 50 by 30 picture if it were upright, but turned
    // it needs 30 by 50.
    for (const std::string& text :
         {plist(good).substr(0, plist(good).size() - 10), std::string("<plist/>"), plist(nested), withFrame(""),
          withFrame(field("rect", "0,0,1")), withFrame(field("rect", "0,0,1,1,1")),
          withFrame(field("rect", "0,0,nan,1")), withFrame(field("rect", "-1,0,1,1")),
          withFrame(field("rect", "0,0,50,30") + kRotated),
          withFrame(field("rect", "0,0,1,1") + field("size", "1e9,1e9"))}) {
        EXPECT_FALSE(addAtlas("ui", text)) << text;
        EXPECT_EQ(m_cache.find("good"), nullptr) << text;
        EXPECT_EQ(takeErrors().size(), 1u) << text;
    }
    EXPECT_FALSE(m_cache.addAtlas("missing.plist"));
}

} // namespace
} // namespace engine
