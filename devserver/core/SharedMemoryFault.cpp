#include "devserver/core/SharedMemoryFault.h"

#include "devserver/core/FileLock.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace devserver {
namespace {

// Made before the handler is set, and only read by it.
struct Watched {
    unsigned long long major = 0;
    unsigned long long minor = 0;
    unsigned long long inode = 0;
    char line[2048] = {};
    std::size_t lineLength = 0;
};
Watched watched;
std::atomic_flag ending = ATOMIC_FLAG_INIT;

// Everything below runs in the handler, and calls only what the system lists as safe in one: open(), read(), close(),
// write(), _exit(), signal(), raise() and pause(), and memchr() and memmove(), on this file's memory and the stack.
// It allocates nothing and takes no lock, so it cannot wait for the thread that the signal stopped.

const char* number(const char* at, const char* end, unsigned base, unsigned long long& value) {
    value = 0;
    for (; at < end; ++at) {
        const char c = *at;
        const int digit = c >= '0' && c <= '9' ? c - '0' : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0)
            break;
        value = value * base + static_cast<unsigned>(digit);
    }
    return at;
}

const char* skipPast(const char* at, const char* end, char separator) {
    while (at < end && *at != separator)
        ++at;
    return at < end ? at + 1 : end;
}

// A line of the process's maps reads "start-end perms offset major:minor inode path".
bool isWatchedMapping(const char* at, const char* end, std::uintptr_t address) {
    unsigned long long start = 0;
    unsigned long long stop = 0;
    unsigned long long major = 0;
    unsigned long long minor = 0;
    unsigned long long inode = 0;
    at = number(at, end, 16, start);
    at = number(skipPast(at, end, '-'), end, 16, stop);
    at = skipPast(skipPast(at, end, ' '), end, ' '); // the rights and the offset
    at = number(skipPast(at, end, ' '), end, 16, major);
    at = number(skipPast(at, end, ':'), end, 16, minor);
    number(skipPast(at, end, ' '), end, 10, inode);
    return address >= start && address < stop && major == watched.major && minor == watched.minor &&
           inode == watched.inode;
}

bool isInSharedMemory(std::uintptr_t address) {
    const int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps < 0)
        return false;
    char buffer[4096];
    std::size_t held = 0;
    bool skipping = false; // the rest of a line longer than the buffer, whose fields were read
    bool found = false;
    while (!found) {
        const ssize_t count = ::read(maps, buffer + held, sizeof buffer - held);
        if (count <= 0) {
            found = held > 0 && !skipping && isWatchedMapping(buffer, buffer + held, address);
            break;
        }
        held += static_cast<std::size_t>(count);
        const char* line = buffer;
        const char* const end = buffer + held;
        while (const auto* newline = static_cast<const char*>(std::memchr(line, '\n', end - line))) {
            found = found || (!skipping && isWatchedMapping(line, newline, address));
            skipping = false;
            line = newline + 1;
        }
        if (line == buffer && held == sizeof buffer) {
            found = found || (!skipping && isWatchedMapping(buffer, end, address));
            skipping = true;
            held = 0;
        } else {
            held = static_cast<std::size_t>(end - line);
            std::memmove(buffer, line, held);
        }
    }
    ::close(maps);
    return found;
}

void onBusError(int signal, siginfo_t* info, void* /*context*/) {
    // A fault has a positive code; a signal that another process sent has none, and no address.
    if (info->si_code > 0 && isInSharedMemory(reinterpret_cast<std::uintptr_t>(info->si_addr))) {
        if (!ending.test_and_set()) {
            [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, watched.line, watched.lineLength);
            ::_exit(EXIT_FAILURE);
        }
        for (;;) // another thread met it too, and is ending the process
            ::pause();
    }
    // Returning repeats the faulting access, which now ends the process as it would have without this handler.
    std::signal(signal, SIG_DFL);
    if (info->si_code <= 0)
        std::raise(signal);
}

} // namespace

bool sayWhenSharedMemoryFails(const std::filesystem::path& worldFile) {
    const std::string world = worldFile.string();
    const std::string memory = world + std::string(kSharedMemorySuffix);
    struct stat status {};
    if (::stat(memory.c_str(), &status) != 0)
        return false;
    watched.major = major(status.st_dev);
    watched.minor = minor(status.st_dev);
    watched.inode = status.st_ino;
    const std::string line = fmt::format(
        "[error] The world's shared memory file {} could not be written, as the system refused a page of it: the "
        "server "
        "ends at once. Every change that it answered is in {} or in its journal {}, and comes back at the next start, "
        "once the shared memory file can be written again.\n",
        memory, world, world + std::string(kJournalSuffix));
    watched.lineLength = std::min(line.size(), sizeof watched.line);
    std::memcpy(watched.line, line.data(), watched.lineLength);

    struct sigaction action {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    return sigaction(SIGBUS, &action, nullptr) == 0;
}

} // namespace devserver
