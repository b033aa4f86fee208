// What an NPC shows over its head. Both are made to be its children.
#pragma once

#include "battle/BattleEntity.h"
#include "net/records/TaskRecords.h"

class LandNpc;

// The speech bubble, which opens the NPC when it is tapped.
class LandNpcTalk : public BattleEntity {
public:
    static engine::RefPtr<LandNpcTalk> create(LandNpc* owner);
    explicit LandNpcTalk(LandNpc* owner);

    // Puts it on that side of the head.
    void changeDir(bool left);
    bool isOnTouch(const engine::Touch& touch) const;

    void onEnter() override;
    void draw(engine::Renderer& renderer, const engine::Transform& toWorld) override;

private:
    void updatePos(bool left);

    LandNpc* m_owner;
    engine::RefPtr<engine::Sprite> m_bubble;
};

// Tells whether the NPC's task is on offer, under way or done.
class LandNpcTaskStatus : public BattleEntity {
public:
    static engine::RefPtr<LandNpcTaskStatus> create(LandNpc* owner);
    explicit LandNpcTaskStatus(LandNpc* owner);

    void updateStatus(TASK_STATUS status);
    TASK_STATUS getStatus() const { return m_status; }

private:
    void changeFrame(TASK_STATUS status);

    TASK_STATUS m_status = kTaskFinished;
};
