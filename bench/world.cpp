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
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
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

// What else the machine runs, which a step waits for by the clock.
std::string loadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string oneMinute;
    file >> oneMinute;
    return oneMinute.empty() ? "unknown" : oneMinute;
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

// What the server's thread spent in a step, as the system counts it: the pages that it touched for the first time,
// which the system gave it then, how long it stood ready to run while others ran, and how often it gave way: of itself,
// to wait for a lock, a file or a sleep, or because it was made to. How much of its time was the system's is left out:
// the system splits a thread's time by what it finds the thread doing at its clock's ticks, too seldom for a step.
struct Usage {
    Milliseconds queued{}; // ready to run, and waiting for a processor
    long pageFaults = 0;
    long gaveWay = 0;   // to wait for something
    long preempted = 0; // to another thread that the system ran in its place

    static Usage now() {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        return {queuedTime(), usage.ru_minflt + usage.ru_majflt, usage.ru_nvcsw, usage.ru_nivcsw};
    }
    Usage operator-(const Usage& before) const {
        return {queued - before.queued, pageFaults - before.pageFaults, gaveWay - before.gaveWay,
                preempted - before.preempted};
    }
    Usage& operator+=(const Usage& other) {
        queued += other.queued;
        pageFaults += other.pageFaults;
        gaveWay += other.gaveWay;
        preempted += other.preempted;
        return *this;
    }
    std::string text() const {
        return fmt::format(
            "{:.2f} ms ready while others ran, {} pages first touched, gave way {} times to wait and was "
            "preempted {} times",
            queued.count(), pageFaults, gaveWay, preempted);
    }

private:
    // The second figure of the thread's scheduling record: in ns, how long it has waited to run while it could.
    static Milliseconds queuedTime() {
        static const int file = open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
        char text[96] = {};
        if (file < 0 || pread(file, text, sizeof text - 1, 0) <= 0) {
            return {};
        }
        unsigned long long ran = 0;
        unsigned long long waited = 0;
        return std::sscanf(text, "%llu %llu", &ran, &waited) == 2 ? Milliseconds(std::chrono::nanoseconds(waited))
                                                                  : Milliseconds{};
    }
};

// Where a step's time by the clock went: run, ready while others ran, and neither, which is waiting for something: a
// lock, a condition, a file.
struct ClockShare {
    Milliseconds clock{};
    Milliseconds ran{};
    Usage usage;

    Milliseconds blocked() const { return std::max(Milliseconds{}, clock - ran - usage.queued); }
    std::string text() const {
        return fmt::format(
            "{:.2f} ms by the clock: ran {:.2f} ms, ready while others ran {:.2f} ms, waited for "
            "something {:.2f} ms; {} pages first touched, gave way {} times to wait and was preempted {} "
            "times",
            clock.count(), ran.count(), usage.queued.count(), blocked().count(), usage.pageFaults, usage.gaveWay,
            usage.preempted);
    }
};

// A fixed piece of work that asks nothing of the system and touches no memory, timed beside each step: what the
// machine adds to it, as time that it counts to the thread, it adds to the step too.
struct Control {
    Milliseconds mostRan{};
    Usage mostRanUsage;
    std::vector<double> ran;

    void run() {
        const Usage before = Usage::now();
        const Milliseconds ranBefore = threadTime();
        static volatile std::uint32_t sink = 0;
        std::uint32_t value = sink;
        for (int i = 0; i < 50'000; ++i) {
            value = value * 1'664'525U + 1'013'904'223U;
        }
        sink = value;
        const Milliseconds took = threadTime() - ranBefore;
        ran.push_back(took.count());
        if (took > mostRan) {
            mostRan = took;
            mostRanUsage = Usage::now() - before;
        }
    }
    std::string text() const {
        std::vector<double> sorted = ran;
        std::ranges::sort(sorted);
        return sorted.empty() ? std::string()
                              : fmt::format("a fixed computation beside each step ran {:.3f} ms at the median, {:.3f} "
                                            "at the 99th percentile and {:.3f} at most, of which {}",
                                            sorted[sorted.size() / 2], sorted[sorted.size() * 99 / 100],
                                            mostRan.count(), mostRanUsage.text());
    }
};

// Steps until all that changed is written.
struct WholeWrite {
    Milliseconds total{};
    ClockShare longest;         // the step that took longest by the clock
    Milliseconds mostRan{};     // the most that the server's thread ran in any step
    Usage mostRanUsage;         // in that step
    Milliseconds mostBlocked{}; // the longest that any step waited for something other than a processor
    Usage all;                  // over all the steps
    int steps = 0;
    Control control;
};

// One step, timed, with where its time went.
template <class Work>
ClockShare timeStep(Work work) {
    const Usage usageBefore = Usage::now();
    const Milliseconds ranBefore = threadTime();
    const Milliseconds clock = timeOf(work);
    const Milliseconds ran = threadTime() - ranBefore;
    return {clock, ran, Usage::now() - usageBefore};
}

WholeWrite writeWhole(devserver::Server& server) {
    WholeWrite write;
    do {
        const ClockShare step = timeStep([&] { server.step(); });
        write.total += step.clock;
        write.all += step.usage;
        if (step.clock > write.longest.clock) {
            write.longest = step;
        }
        if (step.ran > write.mostRan) {
            write.mostRan = step.ran;
            write.mostRanUsage = step.usage;
        }
        write.mostBlocked = std::max(write.mostBlocked, step.blocked());
        // The steps of a whole write are many and short.
        if (++write.steps % 64 == 0) {
            write.control.run();
        }
    } while (server.store()->isBehind());
    return write;
}

// In ms, by the clock and by the time that the server's thread ran, which is what the budget holds the server to: on
// a busy machine a step may wait for a processor for longer than it runs.
struct Spread {
    double mean = 0;
    double percentile99 = 0;
    double longest = 0;

    static Spread of(std::vector<double> steps) {
        std::ranges::sort(steps);
        double total = 0;
        for (double each : steps) {
            total += each;
        }
        return {total / static_cast<double>(steps.size()), steps[steps.size() * 99 / 100], steps.back()};
    }
};

struct StepTimes {
    Spread clock;
    Spread ran;
    Usage mostRan;              // in the step in which the server's thread ran longest
    ClockShare longest;         // the step that took longest by the clock
    Milliseconds mostBlocked{}; // the longest that any step waited for something other than a processor
    Usage all;                  // over all the steps
    Control control;
    std::uintmax_t largestJournal = 0;
    std::size_t commits = 0;
};

// The walkers, in town, as the features have them once they enter the game: which puts every role on the arena's
// ladder the first time. How long the features took over each entry after the first goes to `entering`.
std::vector<devserver::Role*> enterTown(devserver::Server& server, std::vector<double>& entering) {
    devserver::Maps& maps = server.feature<devserver::Maps>();
    devserver::MapInstance* town = maps.open(server.accounts().veteran().position.mapId);
    std::vector<devserver::Role*> walkers;
    for (std::size_t i = 0; i < kWalkers; ++i) {
        walkers.push_back(server.accounts().findRole(fmt::format("Player{}", i)));
        const Milliseconds took =
            timeOf([&] { server.notify(&devserver::Feature::onBeforeEnterGame, *walkers.back()); });
        if (i > 0) {
            entering.push_back(took.count());
        }
        maps.place(*walkers.back(), *town, town->place(400, 100));
    }
    return walkers;
}

// Each step either walks every walker and pays one in ten, or does nothing but step.
template <class Work>
StepTimes timeSteps(devserver::Server& server, const std::string& journal, Work work) {
    std::vector<double> steps;
    std::vector<double> ran;
    steps.reserve(kSteps);
    ran.reserve(kSteps);
    std::uintmax_t largestJournal = 0;
    const std::size_t commits = server.store() ? server.store()->commits() : 0;
    StepTimes times;
    double longestRan = -1;
    for (int step = 0; step < kSteps; ++step) {
        const ClockShare share = timeStep([&] {
            work(step);
            server.step();
        });
        steps.push_back(share.clock.count());
        ran.push_back(share.ran.count());
        if (ran.back() > longestRan) {
            longestRan = ran.back();
            times.mostRan = share.usage;
        }
        if (share.clock > times.longest.clock) {
            times.longest = share;
        }
        times.mostBlocked = std::max(times.mostBlocked, share.blocked());
        times.all += share.usage;
        times.control.run();
        std::error_code error;
        if (!journal.empty()) {
            largestJournal = std::max(largestJournal, std::filesystem::file_size(journal, error));
        }
    }
    times.clock = Spread::of(std::move(steps));
    times.ran = Spread::of(std::move(ran));
    times.largestJournal = largestJournal;
    times.commits = server.store() ? server.store()->commits() - commits : 0;
    return times;
}

struct Play {
    StepTimes walking;
    StepTimes still;
    Spread entering; // the features' share of a role's entry into the game, after the first
};

Play play(devserver::Server& server, const std::string& journal) {
    devserver::Maps& maps = server.feature<devserver::Maps>();
    std::vector<double> entering;
    const std::vector<devserver::Role*> walkers = enterTown(server, entering);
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
    return {walking, timeSteps(server, journal, [](int) {}), Spread::of(std::move(entering))};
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
        accounts, write.total.count(), write.steps, write.longest.clock.count(), kSlowStepBudget,
        write.longest.ran.count(), write.mostRan.count(), load.count(), perAccount, empty.count());
    fmt::print("  its longest step took {}\n", write.longest.text());
    fmt::print("  in the step of the whole write that ran longest, the system counted to the server's thread {}\n",
               write.mostRanUsage.text());
    fmt::print("  over all its steps, {}; no step waited for anything but a processor for more than {:.2f} ms\n",
               write.all.text(), write.mostBlocked.count());
    fmt::print("  meanwhile {}\n", write.control.text());

    const Play stored = play(*kept, file + "-wal");
    kept.reset();
    auto inMemory = start({});
    populate(*inMemory, accounts);
    const Play memory = play(*inMemory, {});
    fmt::print("  (the machine's load average: {})\n", loadAverage());
    fmt::print("  a step, in ms              stored             in memory       budget\n");
    fmt::print("                         ran   by the clock   ran   by the clock\n");
    const auto row = [](const char* what, double stored, double storedClock, double memory, double memoryClock,
                        const std::string& budget) {
        fmt::print("  {:<21}{:7.3f}  {:7.3f}     {:7.3f}  {:7.3f}      {}\n", what, stored, storedClock, memory,
                   memoryClock, budget);
    };
    const auto spread = [&](const char* name, const StepTimes& kept, const StepTimes& only, double meanBudget,
                            double slowBudget) {
        const auto budget = [](double value) { return value > 0 ? fmt::format("{:.0f}", value) : std::string(); };
        row(name, kept.ran.mean, kept.clock.mean, only.ran.mean, only.clock.mean, budget(meanBudget));
        row("    99th percentile", kept.ran.percentile99, kept.clock.percentile99, only.ran.percentile99,
            only.clock.percentile99, budget(slowBudget));
        row("    longest", kept.ran.longest, kept.clock.longest, only.ran.longest, only.clock.longest, "");
    };
    spread(fmt::format("{} walking, mean", kWalkers).c_str(), stored.walking, memory.walking, kStepBudget,
           kSlowStepBudget);
    spread("nothing changed, mean", stored.still, memory.still, 0, 0);
    fmt::print("  in the walking step that ran longest, kept, the system counted to the server's thread {}\n",
               stored.walking.mostRan.text());
    fmt::print("  the walking step that took longest by the clock, kept, took {}\n", stored.walking.longest.text());
    fmt::print("  and in memory only {}\n", memory.walking.longest.text());
    fmt::print("  over the walking steps, kept, {}; no step waited for anything but a processor for more than {:.2f} "
               "ms\n",
               stored.walking.all.text(), stored.walking.mostBlocked.count());
    fmt::print("  and in memory only {}; at most {:.2f} ms\n", memory.walking.all.text(),
               memory.walking.mostBlocked.count());
    fmt::print("  and in memory only {}\n", memory.walking.mostRan.text());
    fmt::print("  meanwhile, kept, {}\n", stored.walking.control.text());
    fmt::print("  and in memory only {}\n", memory.walking.control.text());
    fmt::print("  nothing changed, kept against in memory: {:.2f} times by the time run, {:.2f} by the clock (at most "
               "{:.1f})\n",
               stored.still.ran.mean / memory.still.ran.mean, stored.still.clock.mean / memory.still.clock.mean,
               kStillStepBudget);
    fmt::print("  a role entering the game after the first, in ms: mean {:.3f}, longest {:.3f} (kept); mean {:.3f}, "
               "longest {:.3f} (in memory only)\n",
               stored.entering.mean, stored.entering.longest, memory.entering.mean, memory.entering.longest);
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
