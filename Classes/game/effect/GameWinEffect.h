// The slow motion at the end of a won battle: two grey freeze frames of the field, then a ramp back to full speed. It
// closes by itself. One that is closed early leaves the speed for the next scene to restore.
#pragma once

#include "engine/core/Geometry.h"
#include "game/common/GameWindow.h"

#include <vector>

class Drawable;

namespace engine {
class Node;
}

class GameWinEffect : public GameWindow {
public:
    enum ViewId { kFreezeFrame = 1, kFlash = 2, kOverlay = 3 };

    GameWinEffect();
    ~GameWinEffect() override;

    // Before playEffect: the land layer. Without one, as in the arena, only the ramp plays.
    void setCaptureNode(engine::Node* node);
    // `sceneX` is where the land layer has scrolled to.
    void playEffect(float sceneX);

    void update(float dt) override;

private:
    enum class Stage { FirstFrame, SecondFrame, Ramp, Finish, Idle };

    void capture(float offset, bool flash = true);
    // A teammate's figure comes to where his own window has him in the first frames of the show, as his report comes:
    // the picture is taken again without a flash, the rest of the field standing still.
    void retakeIfTeammatesMoved();
    static std::vector<engine::Point> teammatePlaces();
    void clearCapture();
    void showFreezeFrame(bool shown) const;
    void ramp();
    void finish();

    engine::RefPtr<engine::Node> m_captureNode;
    Drawable* m_freezeFrame = nullptr;
    Stage m_stage = Stage::Idle;
    float m_timer = 0;
    float m_cameraOffset = 0; // points
    float m_pictureOffset = 0;
    std::vector<engine::Point> m_pictured; // where the teammates stood in the picture
};
