// The town: the land world with its portals and NPCs, under the town's HUD.
#pragma once

#include "engine/core/Geometry.h"
#include "scene/BattleScene.h"

#include <memory>
#include <string_view>

class GameCity;

class CityScene : public BattleScene {
public:
    // Null while another scene runs.
    static CityScene* getRunning();
    // For a player who is short of diamonds. Outside the town it does nothing.
    static void offerRecharge();

    CityScene();
    ~CityScene() override;

    ViewGroup* getModuleContainer() override { return m_windows; }

    // The guide's captioned boxes on the map; `orientation` is a LandArrow::Orientation.
    void addLandArrow(const engine::Rect& rect, std::string_view text, int orientation);
    void removeLandArrow();

    void onClickMiddle(DialogCommon* dialog) override;

protected:
    void onCreate() override;
    void onStart() override;
    void doUpdate(float dt) override;

private:
    std::unique_ptr<GameCity> m_hud;
    ViewGroup* m_windows = nullptr;
};
