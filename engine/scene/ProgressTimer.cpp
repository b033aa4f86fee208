/*
 * Draws a picture clipped to a sector of a dial by cutting its rectangle along lines through the
 * tip. draw turns the percentage into a span of degrees and splits it at six o'clock, and
 * drawSector cuts the frame's box for each part. Texture coordinates are looked up last, since the
 * cuts work on positions alone.
 */
#include "engine/scene/ProgressTimer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace engine {
namespace {

constexpr float kHalfTurn = 180;
constexpr float kFullTurn = 360;

// Each of the two cuts of a rectangle adds at most one corner; the rest is room for rounding.
struct Polygon {
    std::array<Vertex, 9> corners;
    std::size_t count = 0;

    void add(Point corner) { corners[count++].position = corner; }
};

// Keeps what lies within half a turn clockwise of the ray from `tip` at `degrees` past twelve o'clock.
Polygon keepClockwiseOf(const Polygon& polygon, Point tip, float degrees) {
    // Points to the kept side, with y upwards: at 0 degrees it is (1, 0), which keeps the right
    // half, and at 90 it is (0, -1), which keeps the lower.
    const Point inward(std::cos(toRadians(degrees)), -std::sin(toRadians(degrees)));
    const auto depthOf = [&](Point point) { return (point.x - tip.x) * inward.x + (point.y - tip.y) * inward.y; };
    Polygon kept;
    for (std::size_t at = 0; at < polygon.count; ++at) {
        const Point from = polygon.corners[at].position;
        const Point to = polygon.corners[(at + 1) % polygon.count].position;
        const float fromDepth = depthOf(from);
        const float toDepth = depthOf(to);
        if (fromDepth >= 0)
            kept.add(from);
        // An edge that crosses the line gains a corner there: depths 3 and -1 put it 3/4 of the
        // way along.
        if ((fromDepth >= 0) != (toDepth >= 0))
            kept.add(lerp(from, to, fromDepth / (fromDepth - toDepth)));
    }
    return kept;
}

} // namespace

ProgressTimer::ProgressTimer(const Sprite& sprite) : m_frame(sprite.getFrame()) {
    setAnchorPoint(kAnchorCenter);
    setContentSize(sprite.getContentSize());
    setColor(sprite.getColor());
    setOpacity(sprite.getOpacity());
    setBlendFunc(sprite.getBlendFunc());
}

void ProgressTimer::setPercentage(float percentage) {
    // NaN fails the comparison and so gives 0.
    m_percentage = percentage > 0 ? std::min(percentage, kFull) : 0;
}

void ProgressTimer::draw(Renderer& renderer, const Transform& toWorld) {
    if (!m_frame)
        return;
    const float sweep = m_percentage / kFull * kFullTurn;
    // Reversed, 25 percent spans 270 to 360 degrees.
    const float from = m_reversed ? kFullTurn - sweep : 0;
    const float to = from + sweep;
    // Either half of the dial is convex.
    drawSector(renderer, toWorld, from, std::min(to, kHalfTurn));
    drawSector(renderer, toWorld, std::max(from, kHalfTurn), to);
}

void ProgressTimer::drawSector(Renderer& renderer, const Transform& toWorld, float fromDegrees, float toDegrees) const {
    if (toDegrees <= fromDegrees)
        return;
    const Point tip(m_midpoint.x * m_frame->getSize().width, m_midpoint.y * m_frame->getSize().height);
    const Quad box = makeQuad(m_frame->getStoredBox());
    // A quad's corners go in zigzag order; the cuts need them in order round the edge.
    const Polygon whole{{box[0], box[1], box[3], box[2]}, box.size()};
    Polygon sector = keepClockwiseOf(whole, tip, fromDegrees);
    // Half a turn on from the end, this cut keeps what lies before the end: for 0 to 90 degrees,
    // the upper part of the right half. A sector of a full half turn needs only the first cut.
    if (toDegrees - fromDegrees < kHalfTurn)
        sector = keepClockwiseOf(sector, tip, toDegrees + kHalfTurn);

    const std::span corners(sector.corners.data(), sector.count);
    for (Vertex& corner : corners)
        corner.texCoord = m_frame->getTexCoordAt(corner.position);
    renderer.drawFan(getMaterial(m_frame->getTexture()), corners, toWorld, getTint());
}

} // namespace engine
