/*
 * Unpacks a zip archive into a folder with minizip. unZip makes sure that the folder ends in a
 * slash, then an Unpacker walks the entries in archive order, checks each name, and makes a folder
 * or writes a file. A bad entry stops the walk, and what was unpacked before it stays on the disk.
 * A file that cannot be opened for writing does not stop the walk, but makes the final answer
 * false unless its path contains ".mp3".
 */
#include "util/Assert.h"
#include "util/FileUtils.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <minizip/unzip.h>

namespace {

constexpr std::string_view kSeparators = "/\\";
constexpr std::size_t kMaxNameLength = 256;

// Splits the name at either slash and refuses it if a part is exactly "..". "a/../b" is refused,
// while "a..b/c" passes. A leading slash is refused as well.
bool staysInsideFolder(std::string_view name) {
    if (name.empty() || kSeparators.find(name.front()) != std::string_view::npos) {
        return false;
    }
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find_first_of(kSeparators, start), name.size());
        if (name.substr(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool isFolderEntry(const unz_file_info& info) {
    constexpr std::array kHostsWithDosAttributes{0UL, 7UL, 11UL, 14UL};
    constexpr unsigned long kDosFolderBit = 0x10;
    constexpr unsigned long kUnixFolderBit = 1UL << 30;
    // The high byte of the version tells which system made the entry, and so how its attributes
    // are laid out. Version 788 gives 3, which is not listed, so the Unix bit is tested.
    const bool dos = std::ranges::count(kHostsWithDosAttributes, info.version >> 8) > 0;
    return (info.external_fa & (dos ? kDosFolderBit : kUnixFolderBit)) != 0;
}

class Unpacker {
public:
    Unpacker(const std::string& zipPath, std::string folder)
        : m_archive(unzOpen(zipPath.c_str()), unzClose), m_folder(std::move(folder)) {}

    bool unpackAll() {
        if (!m_archive) {
            return false;
        }
        int status = unzGoToFirstFile(m_archive.get());
        for (; status == UNZ_OK; status = unzGoToNextFile(m_archive.get())) {
            if (!unpackEntry()) {
                return false;
            }
        }
        // Reaching the end of the list is the normal way out; any other status means that the
        // archive could not be read through.
        return status == UNZ_END_OF_LIST_OF_FILE && !m_missedFile;
    }

private:
    bool unpackEntry() {
        unz_file_info info{};
        // One character more than minizip is told of, and filled with zeros, because it adds no
        // terminator to a name that fills the buffer. A longer name arrives cut short and is
        // caught by its size_filename.
        std::array<char, kMaxNameLength + 1> name{};
        if (unzGetCurrentFileInfo(m_archive.get(), &info, name.data(), kMaxNameLength, nullptr, 0, nullptr, 0) !=
                UNZ_OK ||
            info.size_filename > kMaxNameLength || !staysInsideFolder(name.data())) {
            return false;
        }
        const std::string path = m_folder + name.data();
        if (isFolderEntry(info)) {
            m_listsFolders = true;
            FileUtils::makeDirPath(path);
            return true;
        }
        // Parent folders are made only until the archive lists a folder of its own. From then on,
        // a folder must be listed before the files in it.
        if (!m_listsFolders) {
            FileUtils::makeDirPath(path.substr(0, path.find_last_of(kSeparators)) + '/');
        }
        return unpackFile(path, info.uncompressed_size);
    }

    bool unpackFile(const std::string& path, std::uint64_t size) {
        if (unzOpenCurrentFile(m_archive.get()) != UNZ_OK) {
            return false;
        }
        std::ofstream file(path, std::ios::binary);
        if (!file) {
            // Music that is playing may be locked; the old file then serves.
            m_missedFile = m_missedFile || path.find(".mp3") == std::string::npos;
            unzCloseCurrentFile(m_archive.get());
            return true;
        }
        const bool complete = copyTo(file) == size;
        // minizip reports a wrong checksum only on closing an entry that was read to its end.
        const bool checksumHolds = unzCloseCurrentFile(m_archive.get()) == UNZ_OK;
        // Closing flushes the buffer, so the stream's state must be tested after it to notice a
        // late write failure.
        file.close();
        if (complete && checksumHolds && file) {
            return true;
        }
        // Opening the file has already emptied any older one, so a partial copy is removed rather
        // than left to be loaded.
        std::remove(path.c_str());
        return false;
    }

    std::uint64_t copyTo(std::ofstream& file) {
        std::array<char, 32 * 1024> buffer;
        std::uint64_t copied = 0;
        // Both the end (0) and an error (negative) stop the loop; the caller tells them apart by
        // comparing the size.
        for (int count; (count = unzReadCurrentFile(m_archive.get(), buffer.data(), buffer.size())) > 0;) {
            file.write(buffer.data(), count);
            copied += static_cast<std::uint64_t>(count);
        }
        return copied;
    }

    std::unique_ptr<void, decltype(&unzClose)> m_archive;
    std::string m_folder;
    bool m_listsFolders = false;
    bool m_missedFile = false;
};

} // namespace

bool FileUtils::unZip(const std::string& zipPath, const std::string& folder) {
    GAME_ASSERT(!folder.empty());
    if (folder.empty() || zipPath.empty()) {
        return false;
    }
    return Unpacker(zipPath, folder.ends_with('/') ? folder : folder + '/').unpackAll();
}
