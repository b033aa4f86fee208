/*
 * Turns positions into directions by splitting each offset into a distance and a sign. Outside the
 * band, intoBand closes in when too far, shifts in depth when the distance along x fits, and backs
 * off when too near. Backing off goes through awayX and awayY, which check the walk area's edges.
 */
#include "landbattle/ai/Manoeuvres.h"

#include "landbattle/ai/RangeBand.h"

#include <cmath>

using engine::Point;

namespace {

// The depth to be made up for each step along x, on a straight way to that edge of the band.
float slopeTo(int edge, float dx, float dy) {
    return static_cast<float>(dy / std::abs(static_cast<double>(dx) - edge));
}

} // namespace

Point Manoeuvres::intoBand(const RangeBand& band, float speedRatio) const {
    const auto nearest = static_cast<float>(band.nearest);
    const float dx = std::abs(enemy.x - self.x);
    const float dy = std::abs(enemy.y - self.y);
    const Point toward(enemy.x > self.x ? 1 : -1, enemy.y > self.y ? 1 : -1);
    const bool inLine = dy <= band.depth;

    if (dx > static_cast<float>(band.farthest)) {
        // With a band of 100 to 200, dx 300 and dy 90, the slopes are 0.45 and 0.9. A speed ratio
        // of 0.6 lies between them: the depth is made up after 150 along x, inside the band.
        const bool diagonalEndsInBand =
            !inLine && slopeTo(band.nearest, dx, dy) <= speedRatio && speedRatio <= slopeTo(band.farthest, dx, dy);
        return diagonalEndsInBand ? toward * kDiagonal : Point(toward.x, 0);
    }
    if (dx >= nearest) {
        return {0, toward.y};
    }
    return inLine ? retreat({nearest, band.depth}) : Point(awayX(nearest), 0);
}

Point Manoeuvres::retreat(Point distance) const {
    return Point(awayX(distance.x), awayY(distance.y)) * kDiagonal;
}

float Manoeuvres::awayX(float distance) const {
    // For self 50, enemy 100, distance 80 and a left edge at 30, the left lacks room (30 > 20), so
    // the way is right, past the enemy.
    const bool right = self.x >= enemy.x ? walkArea.maxX() >= enemy.x + distance : walkArea.minX() > enemy.x - distance;
    return right ? 1 : -1;
}

float Manoeuvres::awayY(float distance) const {
    if (walkArea.maxY() < enemy.y + distance) {
        return -1;
    }
    // The condition groups as (no room below, or already above), and either gives 1.
    return walkArea.minY() > enemy.y - distance || enemy.y <= self.y ? 1 : -1;
}

bool Manoeuvres::hasRoomBehind(float distance) const {
    return self.x >= enemy.x ? walkArea.minX() <= enemy.x - distance : walkArea.maxX() >= enemy.x + distance;
}
