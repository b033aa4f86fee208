// Keeping a world of 1,000 accounts, each with a role that has everything unlocked: writing it whole, bringing it back
// at a start, and the server's step while 100 of them walk about town and one in ten is paid each step.
#include "devserver/core/Server.h"
#include "devserver/features/Maps.h"
#include "tests/support/TempFolder.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

std::size_t kAccounts = 1'000;
constexpr int kWalkers = 100;
constexpr int kSteps = 1'000;
// In ms, a step and one at the 99th percentile: the game's own share of a frame, which the built-in server's step
// shares.
constexpr double kStepBudget = 2.0;
constexpr double kSlowStepBudget = 4.0;

using Milliseconds = std::chrono::duration<double, std::milli>;

template <class Work>
Milliseconds timeOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::steady_clock::now() - start;
}

std::unique_ptr<devserver::Server> start(const std::string& worldFile) {
    auto server = devserver::Server::start({.contentFolder = "content", .worldFile = worldFile});
    if (!server) {
        fmt::print(stderr, "the server did not start\n");
        std::exit(EXIT_FAILURE);
    }
    return server;
}

void populate(devserver::Server& server) {
    devserver::Accounts& accounts = server.accounts();
    for (std::size_t i = 0; i < kAccounts; ++i) {
        const std::string name = fmt::format("Player{}", i);
        accounts.createVeteran(accounts.named(name), name, kPlayableCareers[i % std::size(kPlayableCareers)]);
    }
}

struct StepTimes {
    double mean;
    double percentile99;
};

StepTimes timeSteps(devserver::Server& server) {
    devserver::Maps& maps = server.feature<devserver::Maps>();
    devserver::MapInstance* town = maps.open(server.accounts().veteran().position.mapId);
    std::vector<devserver::Role*> walkers;
    for (int i = 0; i < kWalkers; ++i) {
        walkers.push_back(server.accounts().findRole(fmt::format("Player{}", i)));
        maps.place(*walkers.back(), *town, town->place(400, 100));
    }
    std::mt19937 random(1);
    std::vector<double> steps;
    steps.reserve(kSteps);
    for (int step = 0; step < kSteps; ++step) {
        steps.push_back(timeOf([&] {
                            for (devserver::Role* walker : walkers) {
                                maps.walk(*walker, town->place(std::uniform_int_distribution(100, 1500)(random),
                                                               std::uniform_int_distribution(30, 220)(random)));
                            }
                            for (std::size_t i = step % 10; i < walkers.size(); i += 10) {
                                walkers[i]->add(kAttrGold, 1);
                            }
                            server.step();
                        }).count());
    }
    std::ranges::sort(steps);
    double total = 0;
    for (double each : steps) {
        total += each;
    }
    return {total / kSteps, steps[kSteps * 99 / 100]};
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1)
        kAccounts = std::strtoul(argv[1], nullptr, 10);
    const TempFolder folder;
    const std::string file = folder.path("world.sqlite");

    Milliseconds save{};
    {
        auto server = start(file);
        populate(*server);
        save = timeOf([&] { server->step(); });
    }
    const Milliseconds empty = timeOf([] { start({}); });
    std::unique_ptr<devserver::Server> kept;
    const Milliseconds load = timeOf([&] { kept = start(file); });
    if (kept->accounts().allAccounts().size() < kAccounts) {
        fmt::print(stderr, "only {} accounts came back\n", kept->accounts().allAccounts().size());
        return EXIT_FAILURE;
    }
    fmt::print("a world of {} accounts: written whole in {:.0f} ms, brought back in {:.0f} ms (a start without one "
               "takes {:.0f} ms)\n",
               kAccounts, save.count(), load.count(), empty.count());

    const StepTimes stored = timeSteps(*kept);
    auto inMemory = start({});
    populate(*inMemory);
    const StepTimes memory = timeSteps(*inMemory);
    fmt::print("a step with {} of them walking: {:.2f} ms, {:.2f} ms at the 99th percentile ({:.2f} and {:.2f} in "
               "memory only); budget {:.0f} and {:.0f}\n",
               kWalkers, stored.mean, stored.percentile99, memory.mean, memory.percentile99, kStepBudget,
               kSlowStepBudget);
}
