#include "devserver/core/FileLock.h"

#include <fmt/core.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>

namespace devserver {
namespace {

constexpr std::string_view kLockSuffix = ".lock";
constexpr std::string_view kCompanions[] = {"", "-wal", "-shm"};

// The system's files of processes and locks, which tell no size.
std::string systemFile(const std::string& name) {
    std::ifstream file(name);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The program's name as it was started, which the system's short name may cut.
std::string nameOf(long process) {
    const std::string command = systemFile(fmt::format("/proc/{}/cmdline", process));
    const std::string program = command.substr(0, command.find('\0'));
    const std::string name = std::filesystem::path(program).filename().string();
    if (process == getpid())
        return fmt::format("this program (process {})", process);
    return name.empty() ? fmt::format("process {}", process) : fmt::format("{} (process {})", name, process);
}

// The process that wrote itself into a lock file that it holds.
std::string writerOf(int descriptor) {
    char text[32] = {};
    const ssize_t length = pread(descriptor, text, sizeof text - 1, 0);
    const long process = length > 0 ? std::strtol(text, nullptr, 10) : 0;
    return process > 0 ? nameOf(process) : std::string("another server");
}

} // namespace

std::optional<FileLock> FileLock::take(const std::filesystem::path& file, std::string& holder, std::string& problem) {
    const std::string name = file.string() + std::string(kLockSuffix);
    const int descriptor = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
        problem = fmt::format("its lock file {} cannot be made ({})", name, std::strerror(errno));
        return std::nullopt;
    }
    FileLock lock(descriptor);
    // Held by the open file rather than the process, so that a second server in one process is told apart too.
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (fcntl(descriptor, F_OFD_SETLK, &whole) != 0) {
        holder = writerOf(descriptor);
        return std::nullopt;
    }
    // Who holds it is only told to a second server, and the lock holds without it.
    const std::string process = std::to_string(getpid()) + '\n';
    [[maybe_unused]] const bool told =
        ftruncate(descriptor, 0) == 0 && pwrite(descriptor, process.data(), process.size(), 0) > 0;
    return lock;
}

FileLock::FileLock(FileLock&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    std::swap(m_descriptor, other.m_descriptor);
    return *this;
}

FileLock::~FileLock() {
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

std::string holderOf(const std::filesystem::path& file) {
    // Read from the system's list of locks, since opening the file to ask would let go of this process's own locks.
    const std::string locks = systemFile("/proc/locks");
    for (std::string_view companion : kCompanions) {
        struct stat status {};
        if (stat((file.string() + std::string(companion)).c_str(), &status) != 0)
            continue;
        const std::string place =
            fmt::format("{:02x}:{:02x}:{}", major(status.st_dev), minor(status.st_dev), status.st_ino);
        std::istringstream lines(locks);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string number, kind, mode, access, where;
            long process = 0;
            if (words >> number >> kind >> mode >> access >> process >> where && where == place && process > 0 &&
                process != getpid())
                return nameOf(process);
        }
    }
    return {};
}

} // namespace devserver
