// A fight in a stage, the tower, an expedition or the arena: the land world under the battle's HUD, the questions that
// interrupt it, and the way from its end to the result.
#pragma once

#include "scene/BattleScene.h"

#include <memory>
#include <string>

class LandBattleUI;
class PvpBattleUI;
struct EventGuide;
struct RoleAttrChangeEventArgs;

class LandBattleScene : public BattleScene {
public:
    enum DialogType { kLeaveDialog = 10, kReviveDialog = 11, kAreaEndDialog = 12, kItemRetainDialog = 16 };

    // Null while another scene runs.
    static LandBattleScene* getRunning();

    LandBattleScene();
    ~LandBattleScene() override;

    ViewGroup* getModuleContainer() override { return m_frame; }
    // Null until the scene starts.
    const LandBattleUI* getHud() const { return m_hud.get(); }
    void showDialog(int type) override;

    // The guide's show. They do nothing on any screen but its own.
    void addBossShip();
    void backCamera();
    void changeCameraToBoss(bool on);

    void onClickLeft(DialogCommon* dialog) override;
    void onClickMiddle(DialogCommon* dialog) override;
    void onClickRight(DialogCommon* dialog) override;

protected:
    void onCreate() override;
    void onStart() override;
    void doUpdate(float dt) override;
    void onBackKeyClicked() override;

private:
    void initUI();
    void subscribeEvents();
    void setHpRecover();
    void onHpRecover(float);
    void onTimeout(float);

    void onAreaWon();
    void onScreenCleared();
    void onAreaLost();
    void delayToOpenResult(float);
    void openBattleResult();
    void openExpeditionDefeat(float);
    void OnHeroHpEvent(const RoleAttrChangeEventArgs& event);
    void offerRevival(float);
    void OnGuideEvent(const EventGuide& event);

    DialogCommon* makeLeaveQuestion(const std::string& message, int type);
    void showLeaveDialog();
    void showReviveDialog();
    void updateReviveCountdown(float dt);
    void showAreaEndDialog();
    bool showItemRetainDialog();
    void holdFightBehindExitQuestion();

    ViewGroup* m_frame = nullptr;
    std::unique_ptr<LandBattleUI> m_hud;
    std::unique_ptr<PvpBattleUI> m_duel;
    DialogCommon* m_leaveDialog = nullptr;
    DialogCommon* m_reviveDialog = nullptr;
    DialogCommon* m_areaEndDialog = nullptr;
    float m_reviveCountdown = 0; // above 0 while the offer stands
    bool m_won = false;
    bool m_pausedForExit = false; // the fight waits while the player is asked whether to leave the game
    Subscriptions m_storyEnd;     // while the result waits for a story
};
