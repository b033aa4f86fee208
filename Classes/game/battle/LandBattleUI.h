// The heads-up display of a battle. It is no window: it works the views of the battle scene's own layout, binds the
// hero's controller to them, and leaves each larger piece to a pane.
#pragma once

#include "engine/core/RefPtr.h"
#include "game/common/Scope.h"
#include "game/common/Views.h"
#include "logic/logicGuide/IGuideComponent.h"

#include <memory>
#include <string>
#include <vector>

class ControllerMainPlayer;
class ExperienceRing;
class LandBattleScene;

class LandBattleUI final : public IGuideComponent, private Views, private Scope {
public:
    static constexpr int kLayout = 10000029;

    explicit LandBattleUI(LandBattleScene& scene);
    ~LandBattleUI();

    // Once the scene shows the layout.
    void init();
    std::string getInstanceName() const override { return "LandBattleUI"; }
    View* getGuideView(int viewId) const override { return find(viewId); }
    std::vector<engine::Rect> getGuideKeepClear() const override;
    // Once a frame, after the land has moved and the names over heads have been arranged: the controls and banners
    // over what stands in the lane fade, and the cards and panels over a name.
    void giveWayToNames(float dt);
    // Whether the view, a control or a banner, is faded or fading for what of the land lies behind it.
    bool isGivingWay(int viewId) const;

private:
    struct Panes;

    static ControllerMainPlayer* controller();

    void subscribeAll();
    void initTitle();
    void initDrug();
    void initOthers();
    void initController();
    void initAutoFight();

    void switchController(bool autoFight, bool keepCoolDowns);
    void toggleAutoFight();
    void setAutoAttack(bool on);
    void updateLevel();
    void updateExp();
    void updateDrugStatus();
    void updateBars();
    void showLowHealth(bool low);
    void onAreaPassed();
    void onReEntered();

    LandBattleScene& m_scene;
    std::unique_ptr<Panes> m_panes;
    std::unique_ptr<ExperienceRing> m_experienceRing;
    engine::RefPtr<ControllerMainPlayer> m_controller;
    bool m_autoFightAllowed = false;
};
