// Whatever a row of enemy.csv describes: a monster, a boss, an ally, a breakable object or a living trap.
#pragma once

#include "landbattle/entity/LandEntityAttr.h"
#include "logic/Event.h"

#include <cstdint>

class LandProgress;
struct BaseAttributes;
struct CDatasetEnemyData;
struct CDatasetRes_enemyData;

class LandMonster : public LandEntityAttr {
public:
    static constexpr AttrTrans g_MonsterTrans{AttrTrans::kMonster};

    // Null without the enemy's row. Without AI it follows the server's moves.
    static engine::RefPtr<LandMonster> create(std::uint64_t objectId, int enemyId, bool withAI);
    LandMonster(std::uint64_t objectId, const CDatasetEnemyData& enemy, const CDatasetRes_enemyData& display);

    int getEnemyId() const;
    const CDatasetEnemyData& getEnemyRow() const { return m_enemy; }
    const CDatasetRes_enemyData& getDisplayRow() const { return m_display; }
    bool isBoss() const;
    bool isTrap() const;
    // A breakable object.
    bool isVulneraleObject() const;
    // A story scene plays when it appears.
    bool hasTheatre() const { return m_hasTheatre; }

    void setVelocity(bool fast);
    void setBufferTriggers(bool on);
    // For good, as it leaves the fight: its head bar and name go with the figure, and nothing brings them back. A
    // boss that was killed leaves its bar in the HUD empty.
    void leaveTheFight(bool killed);
    // The bar over its head; null for one that has none.
    const LandProgress* getProgress() const { return m_progress.get(); }
    // It vanishes without dying.
    void onDisapper();

    bool setAttrValue(int serverId, std::int64_t value) override;
    float getEntityHeight() const override;
    int getDisplayLayer() const override;
    bool showsDizzyEffect() const override;
    void onStandUp() override;
    void onDead() override;
    void onEnter() override;
    void onExit() override;

private:
    void init(bool withAI);
    void initSide();
    void initAtts();
    void initLook();
    void initController(bool withAI);
    HSVShift getColorShift() const;
    void onSubEntityCreated(BattleSubEntity* sub) override;

    void updateName();
    void addProgress();
    void updateProgress();
    void showEffect(int effectId);

    void OnTheatre();
    void unregTheatreEnd() { m_theatreEnd.clear(); }

    const CDatasetEnemyData& m_enemy;
    const CDatasetRes_enemyData& m_display;
    engine::RefPtr<LandProgress> m_progress;
    bool m_hasTheatre = false;
    bool m_leftTheFight = false;
    Subscriptions m_subscriptions;
    Subscriptions m_theatreEnd;
};
