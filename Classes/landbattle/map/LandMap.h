// The backdrop of a screen, and its camera. The camera follows the hero, or a script, by moving the map's parent along
// x; a shake displaces the same parent.
#pragma once

#include "battle/BattleObject.h"
#include "engine/scene/Node.h"
#include "logic/Event.h"

#include <utility>

class LandStrip;
struct CDatasetRes_sceneData;
struct EventShake;
struct EventShaking;

class LandMap : public engine::Node, public BattleObject {
public:
    // The map's own children. Weather and scene effects go in between.
    enum ZOrder { kFarZ = 0, kBackZ = 2, kGroundZ = 5, kNightZ = 8 };
    // How far a shake displaces the world at most, to either side and up or down, as a share of the view's size.
    static constexpr float kShakeLimit = 0.025f;

    // Null for a screen without its rows.
    static engine::RefPtr<LandMap> create(int screenId);

    explicit LandMap(const CDatasetRes_sceneData& scene);

    const CDatasetRes_sceneData& getSceneRow() const { return m_scene; }
    // What the window shows of the world.
    engine::Size getViewSize() const { return m_viewSize; }
    // Neither is a child of the map: the foreground, which may be null, goes above the entities, and the camera's node
    // anywhere that its actions run.
    engine::Node* getCloseNode() const;
    engine::Node* getCameraNode() const { return m_cameraNode.get(); }

    // Where the world stands in the view, in points: 0 at the map's left end, less once the camera has moved right.
    int getScrollPos() const { return m_scrollPos; }
    // Puts the world and its strips where the camera would for that place, as for a still picture of it.
    void scrollTo(int x) { updatePos(x); }

    void moveCamera(float dx, float duration);
    void moveCameraBack(float duration);
    // Follows the first boss on the scene instead of the hero.
    void changeCameraToBoss(bool on);
    // By a row of skill_shake.csv.
    void shakeCamera(int shakeId);

    void doUpdate(float dt) override;

private:
    void setMapNode();
    void setBackNode();
    void setFarNode();
    void setCloseNode();
    void addLight();
    void addNight();

    void OnHeroPosEvent();
    void lookAt(float x);
    void updateCameraPos();
    void placeCameraFirst(float target);
    // The window's x, in the land's units, from which and up to which the hero walks without moving the camera.
    std::pair<float, float> deadZone() const;
    float firstPlaceOnScreen() const;
    void updatePos(int x);

    void onShake(const EventShake& event);
    void onShaking(const EventShaking& event);
    void shakerOver();

    const CDatasetRes_sceneData& m_scene;
    engine::Size m_viewSize;
    engine::Size m_mapSize;
    LandStrip* m_backNode = nullptr;
    LandStrip* m_farNode = nullptr;
    engine::RefPtr<LandStrip> m_closeNode;
    engine::Node* m_nightSprite = nullptr;

    engine::RefPtr<engine::Node> m_cameraNode; // its x is what the camera looks at
    engine::RefPtr<engine::Node> m_followNode;
    int m_scrollPos = 0; // the parent's x, without any shake
    bool m_cameraPlaced = false;
    std::pair<float, float> m_zoneApplied; // the dead zone that the camera last looked at the hero by

    bool m_cameraMoving = false;
    Subscriptions m_subscriptions;
};
