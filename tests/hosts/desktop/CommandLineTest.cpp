// The desktop program as a player starts it, on a machine without a display: what it says and what it leaves behind.
#include "tests/support/TempFolder.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using testing::HasSubstr;

// Built beside the tests, which run in the build folder.
constexpr const char* kProgram = "./quelmarch";

struct Outcome {
    // The raw status from waitpid, to be read with the W macros. The initial -1 does not count as
    // a normal exit, so a program that never started is not taken for a success.
    int status = -1;
    std::string output; // both streams
};

// Starts the program with a fixed environment, collects its output until the stream ends, and then
// fetches its exit status.
Outcome run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), kProgram);
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    // The pointers lead into the strings themselves, so `arguments` must not change from here
    // until the program has been spawned.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    // Both lists must end in a null pointer, which is how the system finds their length.
    argv.push_back(nullptr);
    // No display, no sound card and nothing of the caller's own desktop, but what the sanitizers are told.
    std::vector<std::string> environment{"PATH=/usr/bin:/bin", "SDL_AUDIODRIVER=dummy", "HOME=/nonexistent"};
    // Variables that are not set are skipped rather than passed on as empty ones.
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name))
            environment.push_back(fmt::format("{}={}", name, value));
    }
    std::vector<char*> envp;
    envp.reserve(environment.size() + 1);
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    int output[2];
    if (pipe(output) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    // Both streams share one pipe, so a message is found whichever of them it was written to.
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    pid_t child = 0;
    const int failure = posix_spawn(&child, kProgram, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The read below reports the end only when no writing end is open. If this one stayed open,
    // the loop would wait forever after the program had exited.
    close(output[1]);
    Outcome result;
    if (failure == 0) {
        char chunk[512];
        // Reads to the end before waiting for the exit: a program that filled the pipe would
        // block, and waiting for it first would never finish.
        for (ssize_t count; (count = read(output[0], chunk, sizeof chunk)) > 0;)
            result.output.append(chunk, static_cast<std::size_t>(count));
        waitpid(child, &result.status, 0);
    } else {
        ADD_FAILURE() << kProgram << " could not start: build the target quelmarch";
    }
    close(output[0]);
    return result;
}

// A program ended by a signal has no exit code, so the normal exit is checked first.
bool succeeded(const Outcome& run) {
    return WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0;
}

TEST(CommandLineTest, WhatItRefusesItRefusesBeforeTheWorldIsMade) {
    const struct {
        std::vector<std::string> arguments;
        const char* says;
    } cases[] = {
        {{"--account", ""}, "--account: an account needs a name: leave --account out to play the veteran"},
        {{"--account", "newcomer"}, "cannot open a window with OpenGL ES 2: there is no display"},
    };
    for (const auto& refused : cases) {
        // A new folder for each case, so a world found there can only come from this run.
        const TempFolder data;
        std::vector<std::string> arguments = refused.arguments;
        arguments.insert(arguments.end(), {"--data-dir", data.path()});
        const Outcome result = run(arguments);
        EXPECT_FALSE(succeeded(result)) << refused.says;
        EXPECT_THAT(result.output, HasSubstr(refused.says));
        // A refusal that came too late would have left a world file behind.
        EXPECT_FALSE(std::filesystem::exists(data.path("world.sqlite"))) << refused.says;
    }
}

TEST(CommandLineTest, TheHelpSaysWhereTheWorldIsKept) {
    const Outcome result = run({"--help"});
    EXPECT_TRUE(succeeded(result));
    EXPECT_THAT(result.output, HasSubstr("--data-dir DIR"));
    EXPECT_THAT(result.output, HasSubstr("Settings, downloads and the built-in server's world"));
}

} // namespace
