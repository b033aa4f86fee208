// Lightning: bolts at random places in a storm's sky, and one that strikes its own place on time.
#pragma once

#include "battle/BattleObject.h"
#include "battle/action/BattleAction.h"
#include "engine/scene/Node.h"

class BattleEntity;

class LandLightning : public engine::Node, public BattleObject, private BattleAction::Listener {
public:
    struct Settings {
        int chance = 200;   // in a thousand, for each check
        float interval = 3; // seconds without a check after a bolt
        float scaleBase = 0.5f;
        float scaleLimit = 1;
    };

    explicit LandLightning(Settings settings) : m_settings(settings) {}

    void doUpdate(float dt) override;

private:
    bool passRandom() const;
    void createLightning(int effectId);
    void onActionOver(BattleAction* action) override;

    Settings m_settings;
    int m_nextTag = 100;
    float m_checkTimer = 0;
    float m_cooldown = 0;
};

class LandFixLightning : public engine::Node, public BattleObject, private BattleAction::Listener {
public:
    class Listener {
    public:
        virtual void onLightning() = 0;

    protected:
        ~Listener() = default;
    };

    explicit LandFixLightning(float firstStrikeAfter = 1, bool repeat = true);

    // Borrowed; may be null.
    void setListener(Listener* listener) { m_listener = listener; }

    void doUpdate(float dt) override;

private:
    void onActionOver(BattleAction* action) override;

    BattleEntity* m_bolt;
    Listener* m_listener = nullptr;
    float m_timer;
    bool m_repeat;
    bool m_hasStruck = false;
};
