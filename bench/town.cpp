// A frame of a crowded town, in which every player is drawn, named, and sent somewhere else once a second.
#include "bench/TimedGame.h"
#include "devserver/features/Maps.h"
#include "landbattle/NameStack.h"
#include "logic/logicBattle/LogicPlayerMgr.h"
#include "logic/logicSetting/LogicSetting.h"

#include <cstdlib>
#include <fmt/format.h>
#include <random>
#include <vector>

namespace {

// The veteran stands in town while measureWith() fills the view around him with heroes and keeps
// them walking. The crowd is kept between calls, so the second measurement adds 100 players to the
// first 100. enterTown() must have succeeded before, because the town is looked up from where the
// veteran is.
constexpr int kCrowd = 100;
constexpr int kFrames = 1000;
constexpr int kFramesPerSecond = 50;

class CrowdedTown : public TimedGame {
public:
    FrameTimes measureWith(int players) {
        devserver::Maps& maps = server().feature<devserver::Maps>();
        devserver::MapInstance& town = *devserver::Maps::instanceOf(veteran());
        while (std::ssize(m_crowd) < players) {
            // Careers are dealt out in rotation, so that the crowd mixes them evenly.
            const EDT_CAREER career = kPlayableCareers[m_crowd.size() % std::size(kPlayableCareers)];
            m_crowd.push_back(&newHero(fmt::format("Player{}", m_crowd.size()), career));
            maps.place(*m_crowd.back(), town, somewhereInView(town));
        }
        const auto walk = [&](int frame) {
            // Spreads the orders over the second instead of sending them all in one frame. With
            // 100 players, frame 3 moves players 3 and 53; with 200 it also moves 103 and 153.
            for (std::size_t i = frame % kFramesPerSecond; i < m_crowd.size(); i += kFramesPerSecond) {
                maps.walk(*m_crowd[i], somewhereInView(town));
            }
        };
        // The first second brings their details and loads their weapons.
        measure(kFramesPerSecond, walk);
        return measure(kFrames, walk);
    }

private:
    // Within 450 to either side of the veteran, so that the players stay near him.
    Position somewhereInView(const devserver::MapInstance& town) {
        return town.place(veteran().position.x + std::uniform_int_distribution(-450, 450)(m_random),
                          std::uniform_int_distribution(30, 220)(m_random));
    }

    std::vector<devserver::Role*> m_crowd;
    std::mt19937 m_random;
};

} // namespace

int main() {
    CrowdedTown town;
    if (!town.enterTown(town.veteran())) {
        return EXIT_FAILURE;
    }
    // The setting is stepped until it reports that all players are shown; otherwise the crowd
    // drawn could be smaller than the crowd placed.
    while (LogicSetting::getSingleton()->getShowPlayerNum() != LogicSetting::kShowAllPlayers) {
        LogicSetting::getSingleton()->setShowPlayerNum(false);
    }
    const auto crowd = town.measureWith(kCrowd);
    fmt::print("a town with {} players and {} names stacked: {:.2f} ms a frame, {:.2f} ms at the 99th percentile; "
               "budget 2 and 4\n",
               LogicPlayerMgr::getSingleton()->getPlayerAmount(), NameStack::countArranged(), crowd.mean,
               crowd.percentile99);
    // Measured in a statement of its own, because the order in which arguments are evaluated is
    // not fixed and the names must be counted after the crowd has doubled.
    const auto twice = town.measureWith(2 * kCrowd);
    fmt::print("twice the crowd, {} names stacked: {:.2f} times that; budget 2.2\n", NameStack::countArranged(),
               twice.mean / crowd.mean);
}
