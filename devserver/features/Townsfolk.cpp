/*
 * Creates a few roles from a fixed table, dresses them, places them in their town and then walks
 * one of them on each tick of a timer. m_roles keeps the order of kStrollers, so one index finds
 * both a role and its beat. roles() fills the list on its first call, and the timer is started
 * after that.
 */
#include "devserver/features/Townsfolk.h"

#include "devserver/core/Server.h"
#include "devserver/features/Bag.h"
#include "devserver/features/Maps.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <string_view>

namespace devserver {

namespace {

constexpr int kLegendaryLevel = 40; // from which a stroller wears a whole set

using namespace std::chrono_literals;

struct Spot {
    int x;
    int y;
};

struct Stroller {
    std::string_view name;
    EDT_CAREER career;
    int level;
    int vipLevel;
    std::string_view signature; // quoted, as it follows the level in a row of the friends window
    std::array<Spot, 2> beat;   // walked to and fro
};

constexpr auto kStrollers = std::to_array<Stroller>({
    {"Maelis", kCareerThird, 42, 3, "\u201cNever miss twice\u201d", {{{1490, 70}, {1820, 110}}}},
    {"Corwin", kCareerSecond, 28, 0, "\u201cLooking for a team\u201d", {{{860, 60}, {560, 120}}}},
    {"Hadrik", kCareerFirst, 35, 1, "\u201cShield first, questions later\u201d", {{{1960, 50}, {1680, 40}}}},
});

// They take turns.
constexpr auto kStrollInterval = 4s;

const FeatureRegistration<Townsfolk> registration(Phase::World);

} // namespace

const std::vector<Role*>& Townsfolk::roles() {
    if (m_roles.empty()) {
        Accounts& accounts = server().accounts();
        for (const Stroller& stroller : kStrollers) {
            Role& role = accounts.createRole(accounts.named(stroller.name), stroller.name, stroller.career);
            role.signature = stroller.signature;
            role.markChanged();
            // The level is set before dressing, which reads it: level 42 gets the orange set, 28
            // and 35 the green one.
            role.set({{kAttrLevel, stroller.level}, {kAttrVipLevel, stroller.vipLevel}});
            server().feature<Bag>().dressAll(role, role.level() >= kLegendaryLevel ? kGradeOrange : kGradeGreen);
            m_roles.push_back(&role);
        }
    }
    return m_roles;
}

// Finds nobody until roles() has been called once.
bool Townsfolk::includes(const Role& role) const {
    return std::ranges::find(m_roles, &role) != m_roles.end();
}

void Townsfolk::onWorldCreated() {
    Maps& maps = server().feature<Maps>();
    // The call of roles() in the condition fills m_roles before the body indexes it.
    for (std::size_t i = 0; i < roles().size(); ++i) {
        const Spot start = kStrollers[i].beat.front();
        if (MapInstance* town = maps.open(m_roles[i]->position.mapId)) {
            maps.place(*m_roles[i], *town, town->place(start.x, start.y));
        }
    }
    m_timer = server().clock().every(kStrollInterval, [this] { stroll(); });
}

void Townsfolk::stroll() {
    // With three strollers, calls 0 to 2 are lap 0 and calls 3 to 5 lap 1, so each one's turn
    // comes every 12 s. The modulo needs a list that is not empty.
    const std::size_t turn = m_strolls % m_roles.size();
    const std::size_t lap = m_strolls++ / m_roles.size();
    Role& role = *m_roles[turn];
    const MapInstance* instance = Maps::instanceOf(role);
    // One who is away from town or being played is left alone. His turn still counts, so the
    // others keep their pace.
    if (instance && instance->isTown() && !role.isPlaying()) {
        const auto& beat = kStrollers[turn].beat;
        // All start at beat[0], so lap 0 sends them to beat[1], lap 1 back to beat[0], and so on.
        const Spot goal = beat[(lap + 1) % beat.size()];
        server().feature<Maps>().walk(role, instance->place(goal.x, goal.y));
    }
}

} // namespace devserver
