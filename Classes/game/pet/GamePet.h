// The pet window: the hero's pets three to a page, and the chosen one in full, to be fed or told to follow or rest.
#pragma once

#include "app/ui/widget/HorizontalPager.h"
#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"
#include "game/pet/Pet.h"
#include "game/pet/PetMeal.h"

#include <optional>

class HorizontalProgress;

namespace engine {
class ParticleSystem;
}

class GamePet : public GameWindow, private HorizontalPager::ScrollListener {
public:
    GamePet();
    ~GamePet() override;

    void onOpen() override;
    void update(float dt) override;

private:
    void onScrollEnd(HorizontalPager*) override { updatePageButtons(); }

    void initPager();
    void initBar();
    void fillPage(Views page, int pageIndex);
    void markChosenCell() const;
    void updatePageButtons() const;

    void showDefaultPet();
    void showPet(const PetInfo& info);
    void updatePetState(bool silent) const;
    void updatePetModel() const;
    void updatePetBaseInfo() const;
    void updatePetLevelInfo() const;
    void updatePetExpAndLevel(bool animated);
    void moveBar(float percent, bool animated) const;

    void toggleFollowing();
    void showFightChange() const;
    void feed();
    void feedForDiamonds();
    void onPetsChanged();
    void onFeedFinished();

    ModuleResInfo m_currencyBar{root()};
    PetMeal m_meal;
    HorizontalPager* m_pager;
    HorizontalProgress* m_bar;
    engine::RefPtr<engine::ParticleSystem> m_barSparks;
    // A copy, which shows the old figures until a feeding has played out.
    std::optional<Pet> m_pet;
    std::optional<Pet> m_formerFollower;
    float m_targetPercent = 0;
    bool m_rollingOver = false;
};
