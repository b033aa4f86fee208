// The rasterised glyphs of all fonts and sizes, packed into shared pages so that labels share draw calls.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

// It is bounded: when its pages are full it starts afresh, and an old page lasts while a label holds it. It also starts
// afresh when the GL context has been lost.
class GlyphCache {
public:
    struct Key {
        Font* font = nullptr;
        unsigned glyphIndex = 0;
        GlyphStyle style;
        int shift = 0;

        bool operator==(const Key&) const = default;
    };

    struct Glyph {
        Texture* page = nullptr; // Null for a blank. Borrowed until the next call.
        Rect texels;
        Rect box; // In pixels from the pen, on the baseline.
    };

    static GlyphCache& instance();

    // Needs the GL context.
    Glyph get(const Key& key);
    // Since the process began.
    std::size_t getRasterisedCount() const { return m_rasterisedCount; }

private:
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    struct Shelf {
        int y = 0;
        int height = 0;
        int usedWidth = 0;
    };

    Glyph store(const GlyphBitmap& bitmap);
    Shelf& findShelf(int width, int height);
    void addPage();
    void clear();

    std::unordered_map<Key, Glyph, KeyHash> m_glyphs;
    std::vector<RefPtr<Texture>> m_pages;
    std::vector<Shelf> m_shelves; // Of the last page, from the top.
    std::size_t m_rasterisedCount = 0;
    std::uint64_t m_context = GlObject::getContext();
};

} // namespace engine
