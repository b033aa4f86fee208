/*
 * Checks text from measuring to pixels, for labels drawn from outline fonts and for bitmap fonts,
 * along with the UTF-8 decoding. Several tests watch the counter of the shared glyph cache, which
 * keeps running from test to test, so they compare it with an earlier reading and not with a fixed
 * number. Others compare whole frames byte for byte.
 */
#include "engine/text/Label.h"

#include "engine/io/FileSystem.h"
#include "engine/text/BitmapLabel.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/Utf8.h"
#include "tests/support/DrawingTest.h"

#include <algorithm>

namespace engine {
namespace {

using LabelTest = DrawingTest;

constexpr std::string_view kFont = "font/font.ttf";

Size sizeOf(std::string text) {
    return Label(std::move(text), kFont, 18.2f).getContentSize();
}

std::size_t rasterised() {
    return GlyphCache::instance().getRasterisedCount();
}

bool areEqual(const Image& a, const Image& b) {
    return std::ranges::equal(a.getBytes(), b.getBytes());
}

TEST_F(LabelTest, MeasuresLinesAndWordsConsistently) {
    const Size line = sizeOf("AVA To");
    // The text is split at a space, and the two widths must add up to that of the whole line.
    EXPECT_NEAR(Label::measureWidth("AVA ", kFont, 18.2f) + Label::measureWidth("To", kFont, 18.2f), line.width, 1e-3);
    EXPECT_GT(sizeOf("AVA To ").width, line.width);
    EXPECT_EQ(sizeOf(""), Size(0, line.height));
    // A final line break opens no further line, whereas the empty line in the next text does
    // count. The carriage return adds no width.
    EXPECT_EQ(sizeOf("AVA To\n"), line);
    EXPECT_EQ(sizeOf("i\n\nAVA To\r\n"), Size(line.width, 3 * line.height));
}

TEST_F(LabelTest, RasterisesOnlyNewGlyphsAndOnlyToDrawThem) {
    const std::size_t before = rasterised();
    Label& label = show(makeRef<Label>("Quelmarch", kFont, 21));
    EXPECT_EQ(rasterised(), before);
    drawFrame();
    const std::size_t drawn = rasterised();
    EXPECT_GT(drawn, before);

    show(makeRef<Label>("Quelmarch", kFont, 21), {10.3f, 50.6f});
    // Each scale is drawn for a single frame, so the label keeps using the glyphs it has, as in an
    // animated zoom.
    for (const float scale : {1.1f, 1.2f, 1.3f}) {
        label.setScale(scale);
        drawFrame();
    }
    EXPECT_EQ(rasterised(), drawn);
    EXPECT_EQ(drawCalls(), 1);
}

TEST_F(LabelTest, AScaledLabelIsAsSharpAsOneOfThatSize) {
    Label& plain = show(makeRef<Label>("Sharp", kFont, 25), {10, 100});
    plain.setAnchorPoint({0, 1});
    const Image expected = drawFrame();
    plain.removeFromParent();

    Label& scaled = show(makeRef<Label>("Sharp", kFont, 20), {10.3f, 99.8f});
    // With the top left corner as anchor, both labels start from the same point once 10.3, 99.8 is
    // rounded to whole pixels.
    scaled.setAnchorPoint({0, 1});
    EXPECT_FALSE(areEqual(drawFrame(), expected));
    scaled.setScale(1.25f);
    // The first frame at a new scale may still stretch the old glyphs. Once the scale has held for
    // a second frame, the text is drawn at its real size, 20 * 1.25 = 25.
    drawFrame();
    EXPECT_TRUE(areEqual(drawFrame(), expected));
}

TEST_F(LabelTest, TheTintMultipliesLettersStrokeAndShadow) {
    Label& label = show(makeRef<Label>("I", kFont, 100), {10, 0});
    label.setStroke(Label::Stroke{4, Color4B::from(kRed)});
    label.setShadow(Label::Shadow{{30, 0}, 1, {0, 255, 255}});
    label.setColor(kYellow);
    // One row of pixels through the stem is enough. Blended edge pixels read as '?' and are
    // dropped, then runs of equal letters shrink to one.
    std::string row = look(100, 60, 1).substr(0, 100);
    std::erase(row, '?');
    row.erase(std::unique(row.begin(), row.end()), row.end());
    // Yellow times red stays red, and yellow times the cyan shadow leaves green.
    EXPECT_EQ(row, ".RYR.G.");
}

TEST_F(LabelTest, KeepsItsGlyphsWhenTheCacheStartsAfresh) {
    show(makeRef<Label>("Kept", kFont, 23));
    const Image expected = drawFrame();
    // Twenty sizes of 26 large letters each are meant to overflow the cache while the first label
    // stays on screen.
    for (float size = 170; size < 190; ++size) {
        Label& filler = show(makeRef<Label>("ABCDEFGHIJKLMNOPQRSTUVWXYZ", kFont, size));
        drawFrame();
        filler.removeFromParent();
    }
    EXPECT_TRUE(areEqual(drawFrame(), expected));

    m_root->removeAllChildren();
    const std::size_t before = rasterised();
    show(makeRef<Label>("Kept", kFont, 23));
    EXPECT_TRUE(areEqual(drawFrame(), expected));
    // The new label had to rasterise the same letters at the same size again, which proves that
    // the cache did start afresh in between.
    EXPECT_GT(rasterised(), before);
}

TEST_F(LabelTest, SurvivesDamagedFontsAndAbsurdSizes) {
    m_folder.write("cut.ttf", FileSystem::instance().read(kFont).value().substr(0, 300));
    for (const char* file : {"cut.ttf", "absent.ttf"}) {
        EXPECT_EQ(show(makeRef<Label>("text", file, 20)).getContentSize().width, 0);
        EXPECT_EQ(Label::measureWidth("text", file, 20), 0);
        // The label and the measuring both use the broken font, yet it is reported once for each
        // file.
        EXPECT_EQ(takeErrors().size(), 1u);
    }
    for (const float size : {-1.0f, 1e-9f, 1e30f})
        show(makeRef<Label>("W\xF0", kFont, size)).setStroke(Label::Stroke{size});
    // Nothing is compared here: the test passes if drawing these sizes and the cut-off character
    // returns normally.
    drawFrame();
}

TEST(Utf8Test, ReplacesEachInvalidSequenceAndGoesOn) {
    // A three-byte character cut after two bytes gives one replacement for each byte, while C0 8A,
    // an overlong form of the line break, gives one for the pair. The letter after a broken
    // sequence survives.
    const std::pair<std::string_view, std::u32string_view> cases[]{
        {"aé剑😀", U"aé剑😀"},   {"\x80z", U"\uFFFDz"},     {"\xE5\x89", U"\uFFFD\uFFFD"},
        {"\xC3z", U"\uFFFDz"}, {"\xC0\x8Az", U"\uFFFDz"}, {"\xFFz", U"\uFFFDz"}};
    for (auto [text, expected] : cases) {
        std::u32string decoded;
        while (!text.empty())
            decoded += takeCodePoint(text);
        EXPECT_EQ(decoded, expected);
    }
}

// The mixed line endings and the space inside the quoted file name are part of what the reader has
// to cope with.
const std::string kFontHead = "info face=\"x\"\ncommon lineHeight=20\r\npage id=0 file=\"two digits.png\"\n";
const std::string kDigitOne = "char id=49 x=0 y=0 width=10 height=20 xoffset=0 yoffset=0 xadvance=10\n";

TEST_F(LabelTest, ABitmapLabelPlacesGlyphsAndSkipsUnknownOnes) {
    // The last line has no line break at its end and must still count.
    m_folder.write("f/digits.fnt",
                   kFontHead + kDigitOne + "char id=50 x=10 y=0 width=10 height=10 xoffset=10 yoffset=10 xadvance=20");
    picture("RG/BY").savePng(m_folder.path("f/two digits.png"));
    BitmapLabel& label = show(makeRef<BitmapLabel>("12?1", "f/digits.fnt"));
    // The advances add up to 10 + 20 + 10 = 40, and the unknown '?' takes no room. The 2 starts at
    // 10 and its offsets move it 10 right and 10 down, into the third column of the lower row.
    EXPECT_EQ(label.getContentSize(), Size(40, 20));
    EXPECT_EQ(look(4, 2), "R..R/B.GB");
    label.setText("2\n1");
    EXPECT_EQ(look(4, 4), "..../.G../R.../B...");
}

TEST_F(LabelTest, ADamagedBitmapFontIsLoggedAndShowsNothing) {
    picture("RG/BY").savePng(m_folder.path("two digits.png"));
    int number = 0;
    // The cut line stops in the middle of the word height, a width of 21 reaches past the 20-pixel
    // picture, and 99999999999 does not fit in 32 bits.
    for (const std::string& text :
         {std::string(), kFontHead, kDigitOne, kFontHead + kDigitOne.substr(0, 30),
          kFontHead + "char id=49 x=0 y=0 width=21 height=20 xoffset=0 yoffset=0 xadvance=10",
          "common lineHeight=99999999999\n" + kFontHead + kDigitOne, "page file=\"absent.png\"\n" + kDigitOne}) {
        // A new file name for each text rules out an answer from a font loaded earlier.
        const std::string file = m_folder.write(std::to_string(++number) + ".fnt", text);
        EXPECT_EQ(show(makeRef<BitmapLabel>("1", file)).getContentSize(), Size()) << text;
        EXPECT_EQ(takeErrors().size(), 1u) << text;
    }
    // All the failed labels are still in the scene at this point, and none of them draws anything.
    EXPECT_EQ(look(1, 2), "./.");
}

} // namespace
} // namespace engine
