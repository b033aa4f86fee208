// Anything that the world's clock ticks, from its construction to its destruction.
#pragma once

class BattleObject {
public:
    BattleObject(const BattleObject&) = delete;
    BattleObject& operator=(const BattleObject&) = delete;
    virtual ~BattleObject();

    virtual void doUpdate(float /*dt*/) {}

protected:
    BattleObject();
};
