// Sequences, spawns and repeats. They hand time, not progress, to their members, which may therefore change
// their own duration while they run.
#include "engine/action/Actions.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace engine {
namespace {

using Members = std::vector<ActionPtr>;

// Calls one method, such as clone or reverse, on each member and keeps their order.
Members transformed(const Members& members, ActionPtr (Action::*make)() const) {
    Members result;
    for (const auto& member : members)
        result.push_back((*member.*make)());
    return result;
}

// Runs its members one after another, a number of times.
class Series final : public Action {
public:
    static constexpr int kForever = -1;

    // The base is initialised first, so totalOf() reads the members before they are moved away.
    Series(Members members, int laps) : Action(totalOf(members, laps)), m_members(std::move(members)), m_laps(laps) {}

    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        m_index = 0;
        m_lap = 0;
        m_sought = 0;
        if (!isOver())
            current().startWithTarget(target);
    }

    void stop() override {
        Action::stop();
        if (!isOver())
            current().finish();
    }

    void cancel() override {
        Action::cancel();
        if (!isOver())
            current().cancel();
    }

    // Under an ease. A series cannot go back, so it waits while the curve does.
    void update(float progress) override {
        // m_sought is the furthest time handed on so far, and the members get only the difference.
        // After 0.4, a time of 0.3 does nothing and 0.5 advances them by 0.1.
        const float time = getElapsed();
        // At the end the whole duration is handed over, so that a remainder lost to rounding
        // cannot keep the last member running.
        if (progress >= 1 && m_laps != kForever)
            advance(getDuration());
        else if (time >= m_sought)
            advance(time - std::exchange(m_sought, time));
    }

    ActionPtr clone() const override {
        return tagged(getTag(), makeRef<Series>(transformed(m_members, &Action::clone), m_laps));
    }

    // Both the members and their order are turned round: A, B becomes reversed B, reversed A, with
    // the same number of laps.
    ActionPtr reverse() const override {
        Members members = transformed(m_members, &Action::reverse);
        std::ranges::reverse(members);
        return makeRef<Series>(std::move(members), m_laps);
    }

private:
    static float totalOf(const Members& members, int laps) {
        if (laps == kForever)
            return std::numeric_limits<float>::infinity();
        float lap = 0;
        for (const auto& member : members)
            lap += member->getDuration();
        return lap * static_cast<float>(laps);
    }

    // Time that one member leaves over goes to the next within the same call. With members of 1
    // and 2 seconds, a step of 1.5 ends the first, starts the second and gives it 0.5. The run
    // number is compared after each call into a member, because that call may have stopped or
    // restarted this series.
    Advance advance(float dt) override {
        const std::uint32_t run = getRun();
        while (!isOver()) {
            const float leftOver = current().step(dt);
            if (!isStillOn(run) || current().isRunning())
                return {};
            startNext();
            // In an endless series, a member that used none of dt ends the call; otherwise a lap
            // that takes no time would keep this loop going for good.
            const bool wouldSpin = m_laps == kForever && leftOver >= dt; // Its one member took no time.
            if (!isStillOn(run) || wouldSpin)
                return {};
            dt = leftOver;
        }
        return {true, dt};
    }

    // An endless series leaves m_lap at 0, which never equals kForever and cannot overflow. After
    // the last lap of any other series no member is started.
    void startNext() {
        if (++m_index == m_members.size()) {
            m_index = 0;
            m_lap += m_laps == kForever ? 0 : 1;
        }
        if (!isOver())
            current().startWithTarget(getTarget());
    }

    // Also guards current(), which must not index an empty list.
    bool isOver() const { return m_members.empty() || m_lap == m_laps; }
    Action& current() const { return *m_members[m_index]; }

    Members m_members;
    int m_laps;
    std::size_t m_index = 0;
    int m_lap = 0;
    float m_sought = 0;
};

// Runs its members side by side and lasts as long as the longest of them.
class Spawn final : public Action {
public:
    explicit Spawn(Members members) : Action(longestOf(members)), m_members(std::move(members)) {}

    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        for (const auto& member : m_members)
            member->startWithTarget(target);
    }

    void stop() override {
        Action::stop();
        // If the run number changes while a member finishes, the remaining members belong to
        // another run and are left alone.
        const std::uint32_t run = getRun();
        for (const auto& member : m_members) {
            if (getRun() == run)
                member->finish();
        }
    }

    void cancel() override {
        Action::cancel();
        for (const auto& member : m_members)
            member->cancel();
    }

    // Under an ease. The members that last to the end follow the curve's overshoot too.
    void update(float progress) override {
        const std::uint32_t run = getRun();
        for (const auto& member : m_members) {
            if (member->getDuration() >= getDuration())
                member->seek(progress);
            else
                seekShorter(*member, progress * getDuration());
            if (!isStillOn(run))
                return;
        }
    }

    ActionPtr clone() const override { return tagged(getTag(), spawn(transformed(m_members, &Action::clone))); }

    // A member that ends early must start late when reversed: one of 1 second in a spawn of 3
    // first waits for 2.
    ActionPtr reverse() const override {
        Members members = transformed(m_members, &Action::reverse);
        for (auto& member : members) {
            if (const float wait = getDuration() - member->getDuration(); wait > 0)
                member = sequence(delay(wait), member);
        }
        return spawn(std::move(members));
    }

private:
    static float longestOf(const Members& members) {
        float longest = 0;
        for (const auto& member : members)
            longest = std::max(longest, member->getDuration());
        return longest;
    }

    // In a spawn of 2 seconds, progress 0.25 is time 0.5, which takes a member of 1 second to its
    // middle. From time 1 on, that member is put at its end and finished. The max() sends a member
    // without duration there even when time is negative, so that nothing is divided by zero.
    static void seekShorter(Action& member, float time) {
        if (member.getDuration() > std::max(time, 0.0f))
            return member.seek(time / member.getDuration());
        member.seek(1);
        member.finish();
    }

    // The spawn ends with its last member, so the smallest remainder counts: if two members leave
    // 0.3 and 0.1 of a step, 0.1 is passed on. Without members it is done at once and leaves all
    // of dt.
    Advance advance(float dt) override {
        const std::uint32_t run = getRun();
        Advance result{true, dt};
        for (const auto& member : m_members) {
            if (!member->isRunning())
                continue;
            result.leftOver = std::min(result.leftOver, member->step(dt));
            result.done = result.done && !member->isRunning();
            if (!isStillOn(run))
                return {};
        }
        return result;
    }

    Members m_members;
};

ActionPtr series(Members members, int laps) {
    std::erase(members, nullptr);
    return makeRef<Series>(std::move(members), laps);
}

} // namespace

ActionPtr sequence(std::vector<ActionPtr> actions) {
    return series(std::move(actions), 1);
}

// Without the lower limit, a count of -1 would be taken for kForever.
ActionPtr repeat(ActionPtr action, int times) {
    return series({std::move(action)}, std::max(times, 0));
}

ActionPtr repeatForever(ActionPtr action) {
    return series({std::move(action)}, Series::kForever);
}

ActionPtr spawn(std::vector<ActionPtr> actions) {
    std::erase(actions, nullptr);
    return makeRef<Spawn>(std::move(actions));
}

} // namespace engine
