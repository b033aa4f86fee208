// Keeping a world of many accounts, each with a role that has everything unlocked: writing it whole, bringing it back
// at a start, and the server's step while 100 of them walk about town and one in ten is paid each step, and while
// nothing changes, kept and in memory only side by side. Every role is on the arena's ladder, as it is once anyone has
// entered the game. The cost of a step is to follow what changed and not the world, and that of loading to grow with
// the world no faster than it.
//
//     bench_world [ACCOUNTS...]   (10,000 and 100,000 unless told)
#include "devserver/core/Server.h"
#include "devserver/core/Store.h"
#include "devserver/features/Maps.h"
#include "tests/support/TempFolder.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kWalkers = 100;
constexpr int kSteps = 1'000;
// In ms, a step and one at the 99th percentile: the game's own share of a frame, which the built-in server's step
// shares. No step that writes the world is to take longer than the second.
constexpr double kStepBudget = 2.0;
constexpr double kSlowStepBudget = 4.0;
// A step in which nothing changed, kept, against the same in memory only.
constexpr double kStillStepBudget = 1.5;
// Loading takes at most this much longer an account in the largest world than in the smallest.
constexpr double kLoadGrowthBudget = 2.0;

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

void populate(devserver::Server& server, std::size_t accounts) {
    for (std::size_t i = 0; i < accounts; ++i) {
        const std::string name = fmt::format("Player{}", i);
        server.accounts().createVeteran(server.accounts().named(name), name,
                                        kPlayableCareers[i % std::size(kPlayableCareers)]);
    }
}

double megabytes(std::uintmax_t bytes) {
    return static_cast<double>(bytes) / (1 << 20);
}

// The time that the calling thread has run: a step that takes longer by the clock waited, for the processor or for
// something else, as a busy machine makes it.
Milliseconds threadTime() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

// Steps until all that changed is written.
struct WholeWrite {
    Milliseconds total{};
    Milliseconds longestStep{};
    Milliseconds longestStepRan{}; // of the server's thread, in the longest step
    Milliseconds mostRan{};        // the most that the server's thread ran in any step
    int steps = 0;
};

WholeWrite writeWhole(devserver::Server& server) {
    WholeWrite write;
    do {
        const Milliseconds ranBefore = threadTime();
        const Milliseconds step = timeOf([&] { server.step(); });
        const Milliseconds ran = threadTime() - ranBefore;
        write.total += step;
        if (step > write.longestStep) {
            write.longestStep = step;
            write.longestStepRan = ran;
        }
        write.mostRan = std::max(write.mostRan, ran);
        ++write.steps;
    } while (server.store()->isBehind());
    return write;
}

struct StepTimes {
    double mean;
    double percentile99;
    double longest;
    std::uintmax_t largestJournal = 0;
    std::size_t commits = 0;
};

// The walkers, in town, as the features have them once they enter the game: which puts every role on the arena's
// ladder the first time.
std::vector<devserver::Role*> enterTown(devserver::Server& server) {
    devserver::Maps& maps = server.feature<devserver::Maps>();
    devserver::MapInstance* town = maps.open(server.accounts().veteran().position.mapId);
    std::vector<devserver::Role*> walkers;
    for (std::size_t i = 0; i < kWalkers; ++i) {
        walkers.push_back(server.accounts().findRole(fmt::format("Player{}", i)));
        server.notify(&devserver::Feature::onBeforeEnterGame, *walkers.back());
        maps.place(*walkers.back(), *town, town->place(400, 100));
    }
    return walkers;
}

// Each step either walks every walker and pays one in ten, or does nothing but step.
template <class Work>
StepTimes timeSteps(devserver::Server& server, const std::string& journal, Work work) {
    std::vector<double> steps;
    steps.reserve(kSteps);
    std::uintmax_t largestJournal = 0;
    const std::size_t commits = server.store() ? server.store()->commits() : 0;
    for (int step = 0; step < kSteps; ++step) {
        steps.push_back(timeOf([&] {
                            work(step);
                            server.step();
                        }).count());
        std::error_code error;
        if (!journal.empty()) {
            largestJournal = std::max(largestJournal, std::filesystem::file_size(journal, error));
        }
    }
    std::ranges::sort(steps);
    double total = 0;
    for (double each : steps) {
        total += each;
    }
    return {total / kSteps, steps[kSteps * 99 / 100], steps.back(), largestJournal,
            server.store() ? server.store()->commits() - commits : 0};
}

struct Play {
    StepTimes walking;
    StepTimes still;
};

Play play(devserver::Server& server, const std::string& journal) {
    devserver::Maps& maps = server.feature<devserver::Maps>();
    const std::vector<devserver::Role*> walkers = enterTown(server);
    // What entering changed is written before the steps are timed.
    if (server.store()) {
        writeWhole(server);
    }
    std::mt19937 random(1);
    const StepTimes walking = timeSteps(server, journal, [&](int step) {
        for (devserver::Role* walker : walkers) {
            const devserver::MapInstance* town = maps.instanceOf(*walker);
            maps.walk(*walker, town->place(std::uniform_int_distribution(100, 1500)(random),
                                           std::uniform_int_distribution(30, 220)(random)));
        }
        for (std::size_t i = step % 10; i < walkers.size(); i += 10) {
            walkers[i]->add(kAttrGold, 1);
        }
    });
    if (server.store()) {
        writeWhole(server);
    }
    return {walking, timeSteps(server, journal, [](int) {})};
}

// Milliseconds an account to bring the world back.
double measure(std::size_t accounts) {
    const TempFolder folder;
    const std::string file = folder.path("world.sqlite");

    WholeWrite write;
    {
        auto server = start(file);
        populate(*server, accounts);
        write = writeWhole(*server);
    }
    const Milliseconds empty = timeOf([] { start({}); });
    std::unique_ptr<devserver::Server> kept;
    const Milliseconds load = timeOf([&] { kept = start(file); });
    if (kept->accounts().accountCount() < accounts) {
        fmt::print(stderr, "only {} accounts came back\n", kept->accounts().accountCount());
        std::exit(EXIT_FAILURE);
    }
    const double perAccount = load.count() / static_cast<double>(accounts);
    fmt::print(
        "a world of {} accounts: written whole in {:.0f} ms over {} steps, the longest {:.2f} ms (budget {:.0f}), in "
        "which the server's thread ran {:.2f} ms, and at most {:.2f} ms in any step; brought back in {:.0f} ms, "
        "{:.3f} ms an account (a start without one takes {:.0f} ms)\n",
        accounts, write.total.count(), write.steps, write.longestStep.count(), kSlowStepBudget,
        write.longestStepRan.count(), write.mostRan.count(), load.count(), perAccount, empty.count());

    const Play stored = play(*kept, file + "-wal");
    kept.reset();
    auto inMemory = start({});
    populate(*inMemory, accounts);
    const Play memory = play(*inMemory, {});
    fmt::print("  a step, in ms          stored   in memory   budget\n");
    fmt::print("  {} walking, mean     {:7.3f}     {:7.3f}   {:6.0f}\n", kWalkers, stored.walking.mean,
               memory.walking.mean, kStepBudget);
    fmt::print("      99th percentile  {:7.3f}     {:7.3f}   {:6.0f}\n", stored.walking.percentile99,
               memory.walking.percentile99, kSlowStepBudget);
    fmt::print("      longest          {:7.3f}     {:7.3f}\n", stored.walking.longest, memory.walking.longest);
    fmt::print("  nothing changed, mean{:7.3f}     {:7.3f}   at most {:.1f} times in memory ({:.2f})\n",
               stored.still.mean, memory.still.mean, kStillStepBudget, stored.still.mean / memory.still.mean);
    fmt::print("      99th percentile  {:7.3f}     {:7.3f}\n", stored.still.percentile99, memory.still.percentile99);
    fmt::print("  writes: {} in {} steps of walking, {} in {} steps in which nothing changed (budget 0); the journal "
               "at most {:.1f} MiB (limit {:.0f})\n",
               stored.walking.commits, kSteps, stored.still.commits, kSteps,
               megabytes(std::max(stored.walking.largestJournal, stored.still.largestJournal)),
               megabytes(devserver::Store::kJournalLimit));
    return perAccount;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::size_t> sizes;
    for (int i = 1; i < argc; ++i) {
        sizes.push_back(std::strtoul(argv[i], nullptr, 10));
    }
    if (sizes.empty()) {
        sizes = {10'000, 100'000};
    }
    std::ranges::sort(sizes);
    std::vector<double> perAccount;
    perAccount.reserve(sizes.size());
    for (std::size_t accounts : sizes) {
        perAccount.push_back(measure(accounts));
    }
    if (sizes.size() > 1) {
        fmt::print("loading {} accounts takes {:.2f} times as long an account as {}; budget {:.0f}\n", sizes.back(),
                   perAccount.back() / perAccount.front(), sizes.front(), kLoadGrowthBudget);
    }
}
