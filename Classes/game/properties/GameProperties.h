// A role's card: its standing, attributes, worn pieces and figure. It shows whichever role PropertiesLogic was told of
// before it opened, and for the hero it also leads to the fashion, title, VIP, pet and bag windows.
#pragma once

#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"

struct EquipSaveInfo;
struct RoleLook;
struct RoleOnline;

class GameProperties : public GameWindow {
public:
    enum ViewId {
        kLevel = 6,
        kClose = 14,
        kFashionHint = 23,
        kFashion = 43,
        kName = 100,
        kCareer = 101,
        kExperience = 102,
        kGuild = 103,
        kArenaRank = 104,
        kArenaPoints = 105,
        kFightPower = 106,
        kFigure = 107,
        kLargeFightPower = 108,
        kTitles = 201,
        kVip = 202,
        kSlotStep = 1000, // times the slot is its frame; its icon and its gem holes follow that
        kPets = 10000,
        kHeroPages = 10001,
        kBag = 10002,
        kHeroExtras = 10006,
        kOwnButton = 10007,
        kVipHint = 100000,
    };

    GameProperties();

    void onOpen() override;

private:
    void bindButtons();
    void setShowsHero(bool hero);
    void onHeroChanged() const;

    void initRoleInfo();
    void showStanding(const RoleOnline& role) const;
    void showAttributes(const RoleOnline& role) const;
    void initPlayer(const RoleLook& look) const;
    void updateRoleFashion() const;
    void showSlot(int slot, const EquipSaveInfo* piece) const;
    void updateVipState() const;

    void openSlot(int slot) const;
    void leaveFor(ModuleID window);

    ModuleResInfo m_currencyBar{root()};
    bool m_showsHero = false;
};
