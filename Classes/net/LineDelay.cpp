#include "net/LineDelay.h"

#include <algorithm>

namespace {

// An answer later than this is not a round trip but a line that stood still, which the pulse handles.
constexpr std::uint64_t kLongestMs = 10000;
constexpr float kMsPerSecond = 1000;

} // namespace

void LineDelay::heard(std::uint64_t sentMs, std::uint64_t answeredMs) {
    if (answeredMs < sentMs || answeredMs - sentMs > kLongestMs)
        return;
    m_roundTrips[m_next] = static_cast<std::uint32_t>(answeredMs - sentMs);
    m_next = (m_next + 1) % kKept;
    m_count = std::min(m_count + 1, kKept);
}

void LineDelay::reset() {
    m_count = 0;
    m_next = 0;
}

float LineDelay::oneWaySeconds() const {
    if (m_count == 0)
        return 0;
    const auto least = *std::min_element(m_roundTrips.begin(), m_roundTrips.begin() + m_count);
    // Each way takes half of a round trip.
    const float oneWay = static_cast<float>(least) / kMsPerSecond / 2;
    return std::clamp(oneWay - kFastSeconds, 0.f, kMostSeconds);
}
