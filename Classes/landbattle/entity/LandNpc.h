// A figure of npc.csv. In town it shows a mark for its tasks and a bubble while the hero is near, and opens when an
// auto-run brings the hero to it.
#pragma once

#include "battle/BattleEntity.h"
#include "logic/Event.h"
#include "net/records/TaskRecords.h"

#include <cstdint>

class LandNpcTalk;
class LandNpcTaskStatus;
struct CDatasetNpcData;
struct EventHeroPos;

class LandNpc : public BattleEntity {
public:
    // Null without the row.
    static engine::RefPtr<LandNpc> create(std::uint64_t id, int npcId);
    explicit LandNpc(const CDatasetNpcData& row);

    int getNpcId() const;
    // Both are null until they are first needed.
    LandNpcTalk* getTalk() const { return m_talk.get(); }
    LandNpcTaskStatus* getTaskMark() const { return m_taskMark.get(); }

    bool isOnNpc(const engine::Touch& touch) const;
    bool isOnTalk(const engine::Touch& touch) const;
    void onOpenNpc() const;

    void onTaskStatusShow(TASK_STATUS status);
    void onTaskStatusHide();

    float getEntityHeight() const override;
    void onEnter() override;
    void onExit() override;

private:
    void runDefaultAction();
    bool isNear(engine::Point heroPos) const;
    void updateHeroPos(engine::Point heroPos);
    void onHeroEnter();
    void onHeroLave();
    void checkTheatre();

    void OnHeroPosEvent(const EventHeroPos& moved);
    void OnTaskEvent();
    void OnAutoRunEvent();

    const CDatasetNpcData& m_row;
    engine::RefPtr<LandNpcTalk> m_talk;
    engine::RefPtr<LandNpcTaskStatus> m_taskMark;
    bool m_heroNear = false;
    bool m_theatreChecked = false;
    Subscriptions m_subscriptions;
};
