// Three rows of clouds that drift across a map. A swipe hurries one row and holds back the other for a while.
#pragma once

#include "app/ui/base/View.h"
#include "engine/scene/Node.h"

#include <string_view>
#include <vector>

namespace engine {
class Sprite;
}

class CloudNode : public engine::Node {
public:
    // Each takes the next picture of its series, which all clouds of the run share.
    void initNode();
    void initCenterNode();

    void setFlipX(bool flipped);
    void setFlipY(bool flipped);
    void setAnchorPointTop();

    bool isSlow() const;
    // `speedFactor` is negative to the left. Once it has crossed the view, it starts again at `restartX`.
    void drift(float dt, float speedFactor, const engine::Rect& view, float restartX);

private:
    void setPicture(std::string_view path, float speed);

    engine::RefPtr<engine::Sprite> m_sprite;
    float m_speed = 0; // design pixels a second
    bool m_inView = false;
};

class WorldCloud : public View {
public:
    enum class Direction { None, Left, Right };

    WorldCloud(GameContext* context, const Attributes& attrs);

    // The pages beneath have moved that far to the right.
    void followSwipe(float dx);
    void setDecayStart();
    void setDecayEnd();

    void doUpdate(float dt) override;

private:
    void initCloudNode();
    CloudNode& addCloud(std::vector<CloudNode*>& row);

    engine::RefPtr<engine::Node> m_layer;
    std::vector<CloudNode*> m_topClouds;
    std::vector<CloudNode*> m_bottomClouds;
    std::vector<CloudNode*> m_centreClouds;
    float m_decay = 0; // seconds
    Direction m_direction = Direction::None;
};
