// The window that shows a PetEatView while a pet is being fed. Its opener closes it.
#include "game/common/GameWindow.h"

namespace {

constexpr int kLayout = 10000072;

class GamePetEatEffect : public GameWindow {
public:
    GamePetEatEffect() : GameWindow(kLayout, kPlain) {}
};

const ModuleRegistration<GamePetEatEffect> registration(MODULE_EFFCET_PET_EAT);

} // namespace
