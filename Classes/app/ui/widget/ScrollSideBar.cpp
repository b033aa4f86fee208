/*
 * Turns a scroll position and two lengths into the place and size of a thumb. setLengths only
 * stores them; update must follow to move the thumb.
 */
#include "app/ui/widget/ScrollSideBar.h"

#include "app/ui/drawable/Drawable.h"
#include "app/ui/widget/DrawableSlot.h"

#include <algorithm>

namespace {

constexpr int kThumbZ = 1;

} // namespace

void ScrollSideBar::setBarDrawable(Drawable* thumb) {
    if (thumb)
        replaceDrawable(*this, m_thumb, thumb, kThumbZ);
}

void ScrollSideBar::setLengths(float position, float contentLength, float viewportLength) {
    m_position = position;
    m_contentLength = contentLength;
    m_viewportLength = viewportLength;
}

// Overscrolling counts as more content, so the thumb shrinks against the end of its track.
float ScrollSideBar::effectiveLength() const {
    // With a viewport of 100 and content of 400, position 420 past the end and position 80 before
    // the start both give 420.
    if (m_position > m_contentLength)
        return m_position;
    return m_contentLength + std::max(0.0f, m_viewportLength - m_position);
}

void ScrollSideBar::update() {
    if (!m_thumb || m_viewportLength <= 0)
        return;
    const float length = std::max(effectiveLength(), m_viewportLength);
    const auto thumbLength = [&](float track, float natural) {
        // A track of 200 with viewport 100 and length 400 gives 200 * 100 / 400 = 50, but never
        // less than the drawable's natural size.
        return m_viewportLength >= length ? track : std::max(track * m_viewportLength / length, natural);
    };

    if (m_orientation == Orientation::Horizontal) {
        const float width = thumbLength(getWidth(), m_thumb->getDrawableWidth());
        const float range = m_contentLength - m_viewportLength;
        const float progress = range > 0 ? std::clamp((m_position - m_viewportLength) / range, 0.0f, 1.0f) : 0;
        placeDrawable(*m_thumb, {(getWidth() - width) * progress, 0, width, getHeight()});
    } else {
        const float height = thumbLength(getHeight(), m_thumb->getDrawableHeight());
        // Y grows upwards: in that example position 100 gives 150, the top of the track, and 400
        // gives 0. The limits keep a thumb held at its natural size inside the track.
        const float y = std::min(getHeight() * (1 - m_position / length), getHeight() - height);
        placeDrawable(*m_thumb, {0, std::max(y, 0.0f), getWidth(), height});
    }
}

void ScrollSideBar::onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) {
    measureAround(naturalSizeOf(m_thumb), widthMode, width, heightMode, height);
}
