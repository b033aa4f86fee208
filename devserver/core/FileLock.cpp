#include "devserver/core/FileLock.h"

#include <fmt/core.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <sstream>
#include <string_view>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>

namespace devserver {
namespace {

constexpr std::string_view kLockSuffix = ".lock";
// The byte of the world's file that a server locks: far past any file, and none that SQLite locks.
constexpr off_t kServersByte = off_t{1} << 62;

// The files that the servers of this process hold. A lock of the system's does not keep them apart, and a second
// descriptor of the file, once closed, would let go of the locks that SQLite holds on it in this process.
std::mutex heldMutex;
std::set<std::pair<dev_t, ino_t>> heldFiles;
// The file itself, then its companions.
constexpr std::string_view kCompanions[] = {"", kCompanionSuffixes[0], kCompanionSuffixes[1]};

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
    FileLock lock(descriptor, name);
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

FileLock::Hold FileLock::holdFile(const std::filesystem::path& file, std::string& holder, std::string& problem) {
    letGoOfFile();
    struct stat status {};
    if (stat(file.c_str(), &status) != 0) {
        problem = std::strerror(errno);
        return Hold::Failed;
    }
    {
        const std::lock_guard lock(heldMutex);
        if (heldFiles.contains({status.st_dev, status.st_ino})) {
            holder = nameOf(getpid());
            return Hold::InUse;
        }
    }
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0 || fstat(descriptor, &status) != 0) {
        problem = std::strerror(errno);
        if (descriptor >= 0)
            ::close(descriptor);
        return Hold::Failed;
    }
    struct flock byte {};
    byte.l_type = F_WRLCK;
    byte.l_whence = SEEK_SET;
    byte.l_start = kServersByte;
    byte.l_len = 1;
    if (fcntl(descriptor, F_OFD_SETLK, &byte) != 0) {
        // Another server's lock is that byte alone; a lock on more is another program's.
        struct flock other = byte;
        const bool asked = fcntl(descriptor, F_OFD_GETLK, &other) == 0;
        const bool server = !asked || (other.l_type == F_WRLCK && other.l_start == kServersByte && other.l_len == 1);
        // No server of this process has the file, so no lock of SQLite's goes with this descriptor.
        ::close(descriptor);
        holder = holderOf(file);
        if (holder.empty())
            holder = server ? "another server" : "another program";
        return server ? Hold::InUse : Hold::Held;
    }
    const std::lock_guard lock(heldMutex);
    heldFiles.insert({status.st_dev, status.st_ino});
    m_file = descriptor;
    return Hold::Taken;
}

void FileLock::letGoOfFile() {
    if (m_file < 0)
        return;
    struct stat status {};
    if (fstat(m_file, &status) == 0) {
        const std::lock_guard lock(heldMutex);
        heldFiles.erase({status.st_dev, status.st_ino});
    }
    ::close(std::exchange(m_file, -1));
}

unsigned FileLock::namesOfFile() const {
    struct stat status {};
    return m_file >= 0 && fstat(m_file, &status) == 0 ? static_cast<unsigned>(status.st_nlink) : 0;
}

void FileLock::forget() {
    letGoOfFile();
    std::error_code ignored;
    std::filesystem::remove(m_name, ignored);
    if (m_descriptor >= 0)
        ::close(std::exchange(m_descriptor, -1));
}

FileLock::FileLock(FileLock&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)), m_name(std::move(other.m_name)),
      m_file(std::exchange(other.m_file, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    std::swap(m_descriptor, other.m_descriptor);
    std::swap(m_name, other.m_name);
    std::swap(m_file, other.m_file);
    return *this;
}

FileLock::~FileLock() {
    letGoOfFile();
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
