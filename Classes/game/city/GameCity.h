// The town's HUD. It shows the hero and the town, and holds the panes that do the rest: the menu, the feature slots,
// the unlock effects, the notices and the pop-ups.
#pragma once

#include "app/ui/custom/RudderView.h"
#include "game/city/CityMenu.h"
#include "game/city/CityNotices.h"
#include "game/city/CityPopUps.h"
#include "game/city/CitySlots.h"
#include "game/city/CityUnlocks.h"
#include "game/common/ExperienceRing.h"
#include "game/common/HudBands.h"
#include "game/common/Scope.h"
#include "game/common/Views.h"
#include "logic/logicGuide/IGuideComponent.h"

#include <memory>
#include <string>
#include <string_view>

class ChatScroller;
class GameScene;

class GameCity final : private Views,
                       private Scope,
                       public IGuideComponent,
                       private DoControllerListenr,
                       private RudderView::TouchLisener {
public:
    // Becomes the scene's interface. It has to go before the scene's views do.
    explicit GameCity(GameScene& scene);
    ~GameCity() override;

    std::string getInstanceName() const override { return "GameCity"; }
    View* getGuideView(int viewId) const override { return find(viewId); }
    // The guide's boxes over the town, with their captions.
    std::vector<engine::Rect> getGuideLights() const override;
    RudderView* getRudder() const;
    // For what lies over the whole HUD.
    ViewGroup* getContainer() const { return root()->asGroup(); }
    // Once a frame, after the names over heads have been arranged.
    void giveWayToTheTown(float dt) { m_bands.giveWay(dt); }

private:
    void setSubscribeEvent();
    void followGuide();
    void onEventExpandMenu();
    void onEventShrinkMenu();
    static void onEventNpcPrompt();
    static void onEventTransmitPrompt();
    static void onEventRemoveLandArrow();
    void bindButtons();
    void showHero();

    void updateLevel();
    void showVipLevel();
    void updateServerTime();
    void displayCityName();

    void processPetInfo();
    void openPets();
    void updateNavigationStatus();
    void followTask();

    void toggleMenu();
    void doExpandOver() override;
    void doShrinkOver() override;
    void onTouchesBegan(RudderView* rudder) override;

    AnimController m_menu;
    CitySlots m_slots;
    CityUnlocks m_unlocks;
    CityNotices m_notices;
    CityPopUps m_popUps;
    ExperienceRing m_ring;
    std::unique_ptr<ChatScroller> m_ticker;
    std::string_view m_navigationIcon;
    HudBands m_bands;
};
