/*
 * Lays a list of pictures end to end and, if the strip drifts, moves them and reuses those that
 * have left the bounds. The constructor fixes the order of the children, and recycle relies on it
 * to find a picture's neighbours, so children must not be added or reordered elsewhere.
 */
#include "landbattle/map/LandStrip.h"

#include "engine/scene/Sprite.h"
#include "util/FileUtils.h"
#include "util/StringUtil.h"

#include <string>
#include <vector>

using engine::Point;
using engine::Rect;

namespace {

// Neighbours overlap, so that no seam shows between them.
constexpr float kOverlap = 1;

Point directionOf(LandStrip::Drift drift) {
    // Indexed by the enum's value, so the entries must keep the order of Drift's enumerators.
    constexpr Point kDirections[] = {{0, 0}, {0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    return kDirections[static_cast<int>(drift)];
}

} // namespace

LandStrip::LandStrip(std::string_view pictures, Drift drift) : m_drift(drift) {
    std::vector<std::string> paths;
    StringUtil::splitstr(pictures, ';', paths);
    const float upwards = directionOf(drift).y;
    Point next;
    for (const std::string& path : paths) {
        const auto picture = FileUtils::getAutoSprite(path);
        picture->setAnchorPoint(engine::kAnchorBottomLeft);
        picture->setPosition(next);
        addChild(picture);
        const Rect box = picture->getBoundingBox();
        // A column grows towards where its pictures come from.
        next += upwards == 0 ? Point(box.width - kOverlap, 0) : Point(0, -upwards * (box.height - kOverlap));
    }
    // Each picture counts without its overlap: two of width 500 give 998. A column leaves this at
    // 0.
    m_length = next.x;
}

void LandStrip::moveNode(float distance, engine::Size bounds) {
    const Point step = directionOf(m_drift) * distance;
    for (const auto& picture : getChildren()) {
        picture->setPosition(picture->getPosition() + step);
    }
    // Recycling waits until all have moved, because it places a picture by its neighbours' present
    // boxes.
    for (std::size_t i = 0; i < getChildren().size(); ++i) {
        recycle(i, bounds);
    }
}

void LandStrip::recycle(std::size_t index, engine::Size bounds) {
    const Children& pictures = getChildren();
    Node& picture = *pictures[index];
    const Rect box = picture.getBoundingBox();
    const Rect next = pictures[(index + 1) % pictures.size()]->getBoundingBox();
    const Rect previous = pictures[(index + pictures.size() - 1) % pictures.size()]->getBoundingBox();
    if (m_drift == Drift::Up && box.y > bounds.height) {
        picture.setPositionY(next.y - next.height + kOverlap);
    } else if (m_drift == Drift::Down && box.maxY() < 0) {
        picture.setPositionY(next.y + box.height - kOverlap);
    } else if (m_drift == Drift::Left && box.maxX() < 0) {
        // With two pictures of width 500, the first leaves at x = -501 while the second ends at
        // 498, so the first goes to 497.
        picture.setPositionX(previous.maxX() - kOverlap);
    } else if (m_drift == Drift::Right && box.x > bounds.width) {
        picture.setPositionX(next.x - box.width + kOverlap);
    }
}
