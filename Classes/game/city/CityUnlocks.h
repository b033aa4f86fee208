// Presents a newly unlocked feature: its dialog, its icon's flight into the slot, and the icons that make way for it.
#pragma once

#include "engine/core/Geometry.h"
#include "game/city/SlotMarks.h"
#include "game/common/Scope.h"
#include "game/common/Views.h"

#include <vector>

class AnimController;
class CitySlots;
class GameScene;

class CityUnlocks : private Views, private Scope {
public:
    CityUnlocks(GameScene& scene, Views views, AnimController& menu, CitySlots& slots);

    void onMenuExpanded();

private:
    void onEventModuleToggle(const ToggleDialogEventArgs& event);
    void onEventPlayEffect(const ModuleToggleEventArgs& event);
    void dressFlyer(const std::string& icon);
    void fly(const View& slot);
    void playSoltChange();
    void playMove(const NS_Toggle::stSlotChange& change);
    void playEffectEnd(int slot);
    void playModuleToggleEnd(ModuleID module);

    GameScene& m_scene;
    AnimController& m_menu;
    CitySlots& m_slots;
    std::vector<NS_Toggle::stSlotChange> m_changes; // not yet played
    bool m_waitingForMenu = false;
    engine::Point m_flyerHome;
};
