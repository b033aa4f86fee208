/*
 * Cuts a frame into three columns and three rows and draws up to nine quads from them. Each axis
 * is sliced alone by sliceAxis(), which passes its strips through cropped() to leave out what the
 * atlas does not store. The quads are kept between draws and rebuilt on the next draw after the
 * size changes.
 */
#include "engine/scene/NineSlice.h"

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {
namespace {

struct Span {
    float from = 0;
    float to = 0;

    float length() const { return to - from; }
};

// A stretch of the picture along one axis, and where in the node it goes.
struct Strip {
    Span source;
    Span target;
};

// Drops what the atlas has trimmed off, which may be all of it.
Strip cropped(Strip strip, Span stored) {
    const Span kept{std::max(strip.source.from, stored.from), std::min(strip.source.to, stored.to)};
    if (kept.length() <= 0)
        return {};
    // Something was kept, so the source length is not zero. With source 0 to 10, target 0 to 20
    // and texels stored from 2 on, the stretch is 2 and the target starts at 4.
    const float stretch = strip.target.length() / strip.source.length();
    const Span target{strip.target.from + (kept.from - strip.source.from) * stretch,
                      strip.target.to - (strip.source.to - kept.to) * stretch};
    // Sampling from texel centre to texel centre keeps the neighbouring strips from smearing into a stretched one.
    const float inset = stretch > 1 ? std::min(0.5f, kept.length() / 2) : 0;
    return {{kept.from + inset, kept.to - inset}, target};
}

std::array<Strip, 3> sliceAxis(float natural, Span center, Span stored, float wanted) {
    const float low = std::clamp(center.from, 0.0f, natural);
    const float high = std::clamp(center.to, low, natural);
    const float borders = natural - (high - low);
    // With a natural length of 30 and a centre from 10 to 20, the borders take 20. A wanted length
    // of 50 puts the middle at 10 to 40; a wanted 10 halves both borders and leaves the middle
    // empty at 5.
    const float squeeze = wanted < borders ? wanted / borders : 1;
    const Span middle{low * squeeze, wanted - (natural - high) * squeeze};
    return {cropped({{0, low}, {0, middle.from}}, stored), cropped({{low, high}, middle}, stored),
            cropped({{high, natural}, {middle.to, wanted}}, stored)};
}

Rect toRect(Span x, Span y) {
    return {x.from, y.from, x.length(), y.length()};
}

} // namespace

NineSlice::NineSlice(RefPtr<SpriteFrame> frame, const Rect& center) : m_frame(std::move(frame)) {
    Point borders = center.origin() - m_frame->getRect().origin();
    if (m_frame->isRotated())
        std::swap(borders.x, borders.y);
    // Turns a distance from the top into one from the bottom: a height of 30, a top border of 5
    // and a centre 10 high put the centre at 15.
    m_center = {{borders.x, getOriginalSize().height - borders.y - center.height}, center.size()};
    setAnchorPoint(kAnchorCenter);
    Node::setContentSize(getOriginalSize());
}

RefPtr<NineSlice> NineSlice::fromFile(std::string_view name, const Rect& rect, const Rect& center) {
    Texture* texture = TextureCache::instance().load(name);
    if (!texture)
        return nullptr;
    return makeRef<NineSlice>(makeRef<SpriteFrame>(texture, rect.isEmpty() ? Rect({}, texture->getSize()) : rect),
                              center);
}

void NineSlice::setContentSize(Size size) {
    // Or-ed in, so that setting the same size again before a draw does not cancel a pending
    // rebuild.
    m_stale |= size != getContentSize();
    Node::setContentSize(size);
}

void NineSlice::draw(Renderer& renderer, const Transform& toWorld) {
    if (std::exchange(m_stale, false))
        slice();
    renderer.drawQuads(getMaterial(m_frame->getTexture()), m_quads, toWorld, getTint());
}

void NineSlice::slice() {
    m_quads.clear();
    const Size wanted = getContentSize();
    if (wanted.isEmpty())
        return;
    const Size natural = getOriginalSize();
    const Rect& stored = m_frame->getStoredBox();
    const auto columns =
        sliceAxis(natural.width, {m_center.minX(), m_center.maxX()}, {stored.minX(), stored.maxX()}, wanted.width);
    const auto rows =
        sliceAxis(natural.height, {m_center.minY(), m_center.maxY()}, {stored.minY(), stored.maxY()}, wanted.height);
    for (const Strip& row : rows) {
        for (const Strip& column : columns) {
            // Leaves out strips that were squeezed to nothing or trimmed away entirely.
            if (const Rect box = toRect(column.target, row.target); !box.isEmpty())
                m_quads.push_back(m_frame->makeQuad(box, toRect(column.source, row.source)));
        }
    }
}

} // namespace engine
