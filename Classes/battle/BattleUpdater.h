// The world's clock: it ticks every battle object once a frame, oldest first. An object may create and destroy
// objects, itself included, in its tick.
#pragma once

#include <cstddef>
#include <vector>

class BattleObject;

class BattleUpdater {
public:
    static BattleUpdater* getInstance();

    void addObject(BattleObject* object);
    void removeObject(const BattleObject* object);
    std::size_t getObjectCount() const;

    void doUpdate(float dt);

    // Below 1 is slow motion.
    float getTimeScale() const { return m_timeScale; }
    void setTimeScale(float scale) { m_timeScale = scale; }

private:
    struct Item {
        BattleObject* object;
        bool alive = true;
    };

    void removeDead();

    std::vector<Item> m_items;
    float m_timeScale = 1;
    bool m_removePending = false;
    bool m_walking = false;
};
