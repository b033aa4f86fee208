// What a fight against another role's dummy adds to the battle's HUD: the countdown before it, the opponent's plate,
// the clock, and in the arena the way to the result.
#pragma once

#include "battle/action/BattleAction.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "game/common/Scope.h"
#include "game/common/Views.h"
#include <initializer_list>
#include <vector>

namespace engine {
class Sprite;
}
class BattleEntity;
class LandBattleScene;

class PvpBattleUI : public BattleAction::Listener, private Views, private Scope {
public:
    static constexpr int kLayout = 10000034;

    explicit PvpBattleUI(LandBattleScene& scene);
    virtual ~PvpBattleUI();

    // After the HUD's.
    void init();
    void onActionOver(BattleAction* action) override;

private:
    void hideMisc() const;
    void initTitle();
    void updateBars();
    void OnReadyGoBattle();
    void keepIntroOffNames(engine::Sprite& word, std::initializer_list<const char*> paths);
    std::vector<engine::Rect> keptInSight() const;
    void callbackReadyGoEnd();
    void updateBattleTimes();
    void finish();
    void onBattleOver();
    void onShowBattleResult();
    void delaytoShowResult();

    LandBattleScene& m_scene;
    engine::RefPtr<BattleEntity> m_endEffect;
    Timer m_ticker;
    Timer m_victoryDelay;
    Timer m_resultDelay;
    int m_secondsLeft = 0;
    bool m_finished = false;
    engine::Point m_introMovedBy; // window pixels, from where the layout puts the countdown
};
