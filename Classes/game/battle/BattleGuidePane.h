// What the newbie guide does to the battle HUD: it hides controls until they are taught, points at skill buttons, and
// has the camera follow the first boss.
#pragma once

#include "game/common/Scope.h"
#include "game/common/Views.h"

#include <initializer_list>
#include <map>

class LandBattleScene;

class BattleGuidePane : private Views, private Scope {
public:
    BattleGuidePane(Views hud, LandBattleScene& scene);

    void follow(EventSet* guide);
    // Sparkles on the third skill's button until it is pressed.
    void hintThirdSkill();
    void hideHints();

private:
    void hideAll(std::initializer_list<int> ids) const;
    void hintFirstSkill(EventSet* guide);
    void highlightUntil(int boxId, unsigned kinds, int pressEvent, std::function<void()> then = {});
    void hideHint(int id) const;
    void watchForMonster();

    LandBattleScene& m_scene;
    std::map<int, Subscriptions> m_awaitedPresses; // by the highlight's id
    Subscriptions m_monsterWatch;
};
