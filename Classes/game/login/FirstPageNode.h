// The first picture of the opening show: boats in a storm at night, seen in three flashes of lightning, each from
// further away. It runs by itself, in design pixels.
#pragma once

#include "engine/scene/Node.h"

#include <cstddef>

class MainSceneLayer;

class FirstPageNode : public engine::Node {
public:
    FirstPageNode();

    void update(float dt) override;

private:
    void doStepAction();
    void flash(float fadeSeconds);
    void doMainSceneCameraAction(float scale);

    MainSceneLayer* m_picture = nullptr;
    engine::Node* m_curtain = nullptr;
    engine::Node* m_flash = nullptr;
    engine::Node* m_bolt = nullptr;
    std::size_t m_step = 0;
    float m_elapsed = 0;
};
