// The maker's splash: two curtains lift, one after the other.
#include "engine/action/Actions.h"
#include "game/common/GameWindow.h"

namespace {

constexpr int kLayout = 10000122;
enum ViewId { kFirstCurtain = 1, kSecondCurtain = 2, kClosingPicture = 3 };

class GameCompany : public GameWindow {
public:
    GameCompany() : GameWindow(kLayout, kPlain) {
        using namespace engine;
        if (View* curtain = get(kFirstCurtain)) {
            curtain->runAction(sequence(fadeOut(2), engine::hide()));
        }
        // The 2.2 s wait outlasts the first curtain's fade of 2 s, so the two do not overlap. The
        // closing picture appears after 2.2 + 1 = 3.2 s.
        if (View* curtain = get(kSecondCurtain)) {
            curtain->runAction(sequence(delay(2.2f), fadeOut(1), engine::hide(), call([this] { doActionOver(); })));
        }
    }

private:
    void doActionOver() const { setVisible(kClosingPicture, true); }
};

// This object's constructor ties the window to its module id, under which it is opened.
const ModuleRegistration<GameCompany> registration(MODULE_GAME_COMPANY);

} // namespace
