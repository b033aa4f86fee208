// What the town and a battle share: the land world as the scene's content, the entities that LogicBattle wants shown
// in it, the stories that tasks start, and the recharge prompt.
#pragma once

#include "scene/BaseScene.h"

class LandBattle;
struct EventEntity;

class BattleScene : public BaseScene {
public:
    // Offers the mall to a player who is short of diamonds.
    static constexpr int kRechargeDialog = 15;

    // A type that the scene does not have is ignored.
    virtual void showDialog(int type);
    LandBattle* getLandBattle() const { return m_landBattle; }

protected:
    void onCreate() override;
    void onStart() override;
    void onPause() override;
    void onDestroy() override { m_landBattle = nullptr; }

    // Gives the dialog its type and this scene as its listener.
    DialogCommon* adopt(DialogCommon* dialog, int type);
    bool hasPendingStory() const { return m_pendingStoryId != 0; }
    void OpenGameTheater();

private:
    void initBattle();
    void onEntityEvent(const EventEntity& event);
    void onTaskTheatreEvent(int storyId);

    LandBattle* m_landBattle = nullptr;
    DialogCommon* m_rechargePrompt = nullptr;
    int m_pendingStoryId = 0;
};
