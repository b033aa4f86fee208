/*
 * Drifts rows of clouds over the map and lets them answer page swipes. A swipe calls setDecayEnd
 * at its start, followSwipe while it moves and setDecayStart at its end; doUpdate then brings the
 * changed speeds back to normal over kDecaySeconds. The top and centre rows go left and the bottom
 * row right, each cloud starting again at its row's restart point. The layer holds the clouds as
 * children, and the row vectors only point to them.
 */
#include "game/worldmap/WorldCloud.h"

#include "app/DisplayManager.h"
#include "engine/scene/Sprite.h"
#include "util/FileUtils.h"
#include "util/MathUtil.h"
#include "util/Random.h"

#include <iterator>

namespace {

// About 6.5, 13 and 21.7 design pixels a second, so a fast cloud needs some 37 seconds for one
// kSpacing.
constexpr float kSlow = 150.0f / 23;
constexpr float kMiddle = 300.0f / 23;
constexpr float kFast = 500.0f / 23;

struct Picture {
    const char* path;
    float speed;
};

constexpr Picture kRowPictures[] = {
    {"qmgui/worldmap/wm_cloud1.png", kMiddle}, {"qmgui/worldmap/wm_cloud3.png", kFast},
    {"qmgui/worldmap/wm_cloud2.png", kMiddle}, {"qmgui/worldmap/wm_cloud6.png", kSlow},
    {"qmgui/worldmap/wm_cloud7.png", kSlow},
};
constexpr const char* kCentrePictures[] = {"qmgui/worldmap/wm_cloud4.png", "qmgui/worldmap/wm_cloud5.png"};

struct RowShape {
    int count;
    engine::Point first;
    float restartX;
};

// The restart points keep the rows' spacing. The top row's last cloud starts at 100 + 6 * 800 =
// 4900, its restart point. The bottom row runs the other way to 400 - 6 * 800 = -4400 and restarts
// one spacing further out.
constexpr RowShape kTop{7, {100, 570}, 4900};
constexpr RowShape kBottom{7, {400, 0}, -5200};
constexpr RowShape kCentre{2, {900, 220}, 1700};
constexpr float kSpacing = 800;
constexpr float kLaneHeight = 30;
constexpr int kSlowLanes = 3;
constexpr int kCentreLanes = 5;
constexpr float kViewMargin = 1.5f;

constexpr float kDecaySeconds = 2;
constexpr float kHurriedFactor = 3.5f;
constexpr float kHeldBackFactor = 0.2f;
constexpr float kSwipeShare = 0.7f;

float randomLane(int lanes) {
    return kLaneHeight * static_cast<float>(randomBelow(lanes));
}

} // namespace

void CloudNode::initNode() {
    static std::size_t next = 0;
    // Seven clouds share five pictures: the first top row takes all five and then the first two
    // again, and the bottom row goes on with the third.
    const Picture& picture = kRowPictures[next++ % std::size(kRowPictures)];
    setPicture(picture.path, picture.speed);
}

void CloudNode::initCenterNode() {
    static std::size_t next = 0;
    setPicture(kCentrePictures[next++ % std::size(kCentrePictures)], kFast);
}

// Creates the sprite that the flip and anchor methods use, so one of the init methods has to run
// before them. The empty anchor makes the cloud's position its lower left corner.
void CloudNode::setPicture(std::string_view path, float speed) {
    m_speed = speed;
    m_sprite = FileUtils::getAutoSprite(path);
    m_sprite->setAnchorPoint({});
    addChild(m_sprite);
}

void CloudNode::setFlipX(bool flipped) {
    m_sprite->setFlippedX(flipped);
}

void CloudNode::setFlipY(bool flipped) {
    m_sprite->setFlippedY(flipped);
}

// Hangs the cloud by its upper right corner. For a row that moves left this is the trailing edge,
// so the cloud is wholly past the left border before it restarts.
void CloudNode::setAnchorPointTop() {
    m_sprite->setAnchorPoint({1, 1});
}

bool CloudNode::isSlow() const {
    // An exact comparison works here, because m_speed is a plain copy of one of the constants.
    return m_speed == kSlow;
}

void CloudNode::drift(float dt, float speedFactor, const engine::Rect& view, float restartX) {
    setPositionX(getPositionX() + dt * speedFactor * m_speed);
    const bool inView = view.contains(getPosition());
    // Only a cloud that was in view on the last update and has now left it restarts. One that
    // waits outside, at the start or after a restart, has not been in view yet and keeps drifting
    // in.
    if (m_inView && !inView) {
        setPositionX(restartX);
    }
    m_inView = inView;
}

WorldCloud::WorldCloud(GameContext* context, const Attributes& attrs)
    : View(context, attrs), m_layer(engine::makeRef<engine::Node>()) {
    getNode()->setClipEnabled(true);
    // From here on, the clouds' positions and speeds are in design pixels.
    m_layer->setScale(displayScale());
    getNode()->addChild(m_layer);
    initCloudNode();
    registerUpdate();
}

CloudNode& WorldCloud::addCloud(std::vector<CloudNode*>& row) {
    const auto cloud = engine::makeRef<CloudNode>();
    m_layer->addChild(cloud);
    return *row.emplace_back(cloud.get());
}

void WorldCloud::initCloudNode() {
    const auto along = [](int index) { return kSpacing * static_cast<float>(index); };
    for (int i = 0; i < kTop.count; ++i) {
        CloudNode& cloud = addCloud(m_topClouds);
        cloud.initNode();
        // Slow clouds are spread over three lanes, 0, 30 or 60 below the row's line; the others
        // stay on it.
        cloud.setPosition(kTop.first + engine::Point(along(i), cloud.isSlow() ? -randomLane(kSlowLanes) : 0));
        cloud.setFlipY(true);
        cloud.setAnchorPointTop();
    }
    for (int i = 0; i < kBottom.count; ++i) {
        CloudNode& cloud = addCloud(m_bottomClouds);
        cloud.initNode();
        cloud.setPosition(kBottom.first + engine::Point(-along(i), cloud.isSlow() ? randomLane(kSlowLanes) : 0));
        cloud.setFlipX(true);
    }
    for (int i = 0; i < kCentre.count; ++i) {
        CloudNode& cloud = addCloud(m_centreClouds);
        cloud.initCenterNode();
        cloud.setPosition(kCentre.first + engine::Point(along(i), randomLane(kCentreLanes)));
    }
}

void WorldCloud::followSwipe(float dx) {
    // The layer and not the view, which a layout pass would put back.
    m_layer->setPositionX(m_layer->getPositionX() + kSwipeShare * dx);
    m_direction = dx < 0 ? Direction::Left : dx > 0 ? Direction::Right : Direction::None;
}

void WorldCloud::setDecayStart() {
    m_decay = kDecaySeconds;
}

void WorldCloud::setDecayEnd() {
    m_decay = 0;
    m_direction = Direction::None;
}

void WorldCloud::doUpdate(float dt) {
    float top = 1;
    float bottom = 1;
    if (m_decay > 0) {
        m_decay -= dt;
        if (m_direction != Direction::None) {
            const bool right = m_direction == Direction::Right;
            // The row that drifts with the swipe is hurried and the one against it held back.
            // After a swipe to the left the top row's factor starts near 3.5, is 2.25 with one
            // second left and ends at 1, while the bottom row climbs from 0.2 through 0.6 to 1.
            top = MathUtil::lerp(1, right ? kHeldBackFactor : kHurriedFactor, m_decay / kDecaySeconds);
            bottom = MathUtil::lerp(1, right ? kHurriedFactor : kHeldBackFactor, m_decay / kDecaySeconds);
        }
    }
    // Brings the view's screen size to design pixels and widens it by half, from the origin to the
    // right and upward. A width of 1920 at a display scale of 2 gives 1440.
    const engine::Rect view({}, engine::Size(getWidth(), getHeight()) * (kViewMargin / displayScale()));
    for (CloudNode* cloud : m_topClouds) {
        cloud->drift(dt, -top, view, kTop.restartX);
    }
    for (CloudNode* cloud : m_centreClouds) {
        cloud->drift(dt, -top, view, kCentre.restartX);
    }
    for (CloudNode* cloud : m_bottomClouds) {
        cloud->drift(dt, bottom, view, kBottom.restartX);
    }
}
