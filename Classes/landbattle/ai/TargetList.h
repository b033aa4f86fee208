// Entities with points, of which the one with the most is the target. The entities are borrowed: one that is
// destroyed leaves every list.
#pragma once

#include <vector>

class LandEntity;

class TargetList {
public:
    TargetList(const TargetList&) = delete;
    TargetList& operator=(const TargetList&) = delete;

    static void removeFromAllLists(const LandEntity* entity);

    LandEntity* getTarget() const { return m_target; }
    unsigned getPoints(const LandEntity* entity) const;

    // The earliest entry wins a tie, and one without points is never chosen.
    void computeTarget();
    // True when the target was among them.
    bool removeDead();

protected:
    struct Entry {
        LandEntity* entity;
        unsigned points;
    };

    TargetList();
    ~TargetList();

    // Adds an entry without points for a stranger.
    unsigned& pointsOf(LandEntity* entity);
    void remove(const LandEntity* entity);

    template <class Predicate>
    void chooseTarget(Predicate qualifies) {
        m_target = nullptr;
        unsigned most = 0;
        for (const Entry& entry : m_entries) {
            if (entry.points > most && qualifies(*entry.entity)) {
                most = entry.points;
                m_target = entry.entity;
            }
        }
    }

    std::vector<Entry> m_entries;

private:
    LandEntity* m_target = nullptr;
};
