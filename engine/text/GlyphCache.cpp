/*
 * Looks a glyph up by font, index, style and shift, and on a miss rasterises it into a shared
 * texture page. A page is cut into shelves, strips that fill from the left; store() has
 * findShelf() pick one or start a page. Shelves describe the last page alone, as earlier ones take
 * no more glyphs. Glyphs point to pages without holding them, so clear() drops all three together.
 */
#include "engine/text/GlyphCache.h"

#include "engine/core/Immortal.h"
#include "engine/render/Image.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace engine {
namespace {

constexpr int kPageSide = 1024;
constexpr std::size_t kMaxPages = 3;
constexpr int kShelfHeightStep = 4;
// A clear rim, drawn with the glyph, lets its edge fade out when it is turned or scaled.
constexpr int kRim = 1;
constexpr Color4B kClear = Color4B::from(kWhite, kTransparent);

Image toImage(const GlyphBitmap& bitmap) {
    Image image(bitmap.width + 2 * kRim, bitmap.height + 2 * kRim, kClear);
    auto coverage = bitmap.coverage.begin();
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x)
            image.setPixel(kRim + x, kRim + y, Color4B::from(kWhite, *coverage++));
    }
    return image;
}

Rect toRect(int x, int y, int width, int height) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)};
}

} // namespace

std::size_t GlyphCache::KeyHash::operator()(const Key& key) const {
    constexpr std::size_t kMultiplier = 1009;
    std::size_t hash = std::hash<Font*>()(key.font) + key.glyphIndex;
    for (const int part : {key.style.size, key.style.stroke, key.style.blurPixels, key.shift})
        hash = hash * kMultiplier + part;
    return hash;
}

GlyphCache& GlyphCache::instance() {
    static Immortal<GlyphCache> cache;
    return *cache;
}

GlyphCache::Glyph GlyphCache::get(const Key& key) {
    if (const std::uint64_t context = GlObject::getContext(); std::exchange(m_context, context) != context)
        clear(); // The pages came back empty.
    if (const auto found = m_glyphs.find(key); found != m_glyphs.end())
        return found->second;
    ++m_rasterisedCount;
    // store() may empty m_glyphs when it needs a new page, so the entry is made only after it. A
    // blank is entered too, with its null page, and is not rasterised again while the entry lasts.
    const Glyph glyph = store(key.font->rasterise(key.glyphIndex, key.style, key.shift));
    m_glyphs.emplace(key, glyph);
    return glyph;
}

GlyphCache::Glyph GlyphCache::store(const GlyphBitmap& bitmap) {
    const int width = bitmap.width + 2 * kRim;
    const int height = bitmap.height + 2 * kRim;
    if (bitmap.coverage.empty() || width > kPageSide || height > kPageSide)
        return {};
    // Comes before the page is read, since it may add one.
    Shelf& shelf = findShelf(width, height);
    const int x = std::exchange(shelf.usedWidth, shelf.usedWidth + width);
    Texture* page = m_pages.back().get();
    page->replaceRegion(x, shelf.y, toImage(bitmap));
    // The box's bottom edge: a top of 10 and a bitmap 12 high give 10 + 1 - 14 = -3, one rim below
    // the bitmap's own bottom at -2.
    return {page, toRect(x, shelf.y, width, height),
            toRect(bitmap.left - kRim, bitmap.top + kRim - height, width, height)};
}

GlyphCache::Shelf& GlyphCache::findShelf(int width, int height) {
    // Rounds up, 14 to 16, so that glyphs of nearly equal height share a shelf. The page side is a
    // multiple of the step, so the tallest glyph that store() lets through still fits a fresh
    // page.
    const int shelfHeight = (height + kShelfHeightStep - 1) / kShelfHeightStep * kShelfHeightStep;
    const auto found = std::ranges::find_if(m_shelves, [&](const Shelf& shelf) {
        return shelf.height == shelfHeight && shelf.usedWidth + width <= kPageSide;
    });
    if (found != m_shelves.end())
        return *found;

    // Having no shelves counts as a full page, which makes the first glyph add one.
    const int below = m_shelves.empty() ? kPageSide : m_shelves.back().y + m_shelves.back().height;
    const bool fits = below + shelfHeight <= kPageSide;
    if (!fits)
        addPage();
    return m_shelves.emplace_back(Shelf{.y = fits ? below : 0, .height = shelfHeight});
}

void GlyphCache::clear() {
    m_glyphs.clear();
    m_pages.clear();
    m_shelves.clear();
}

void GlyphCache::addPage() {
    if (m_pages.size() == kMaxPages)
        clear();
    m_pages.push_back(makeRef<Texture>(Image(kPageSide, kPageSide, kClear)));
    m_shelves.clear();
}

} // namespace engine
