// The feature buttons of the town's HUD: what each slot shows, what a tap on it opens, and the corner marks and
// highlights that point to waiting work.
#pragma once

#include "app/ui/base/View.h"
#include "game/city/CityMenu.h"
#include "game/city/SlotMarks.h"
#include "game/common/Scope.h"
#include "game/common/Views.h"

#include <optional>
#include <vector>

class GameScene;
struct CornerMark;

class CitySlots : private Views, private Scope, private View::OnClickListener {
public:
    enum class Twinkle { Weak, Strong };

    CitySlots(GameScene& scene, Views views, const AnimController& menu);

    // Places the unlocked features without showing them yet, and tells what that changes.
    std::vector<NS_Toggle::stSlotChange> makeSlotMark();
    // Brings every slot in line with its mark.
    void showMarks();
    void resetSlot(int slot);

    // kNoSlot and null for a feature without a mark.
    int getSlotID(ModuleID module) const;
    View* getSlot(ModuleID module) const;
    // Its slot really shows it.
    bool isSetSlot(ModuleID module) const;

    // `id` is a slot, the task button or the menu switch. The newbie guide does its own pointing, so this waits for
    // its end.
    void twinkleSlot(int id, Twinkle twinkle);
    void clearHighlight(int id);
    // For the menu, when it has come to rest.
    void onMenuSettled();

private:
    static inline bool s_newsOpened = false;

    void setSubscribeEvent();
    void initSlot();
    void resetAllSlot();
    void setSlot(int slot, ModuleID module);
    void showIcon(int slot, ModuleID module);
    void effectSlot(int slot);

    void onClick(View* view) override;
    void handleSlotClick(int slot, ModuleID module);
    void openNews(int slot);

    void updateCornerMark();
    bool updateCornerMark(const CornerMark& mark);

    void pointToBackpack(std::optional<Twinkle> twinkle);
    void onGain(Twinkle twinkle);
    void onGainEquip();
    void onFirstGainEquipChip() { onGain(Twinkle::Strong); }
    void onGetFirstRecharegeGift();
    void blinkAutoTask();
    void blinkTouchAgain();

    GameScene& m_scene;
    const AnimController& m_menu;
    std::vector<NS_Toggle::stSlotMark> m_marks;
};
