/*
 * Makes a uniquely named folder for each object and lists it in a set shared by the process, under
 * a mutex. The destructor removes one folder, removeAll() every listed one.
 */
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>

namespace {

// The folders of the living objects. Never destroyed, as removeAll() may run after the statics' destructors.
struct Live {
    std::mutex mutex;
    std::set<std::string> paths;
};

Live& live() {
    static Live* const folders = new Live;
    return *folders;
}

} // namespace

TempFolder::TempFolder() : m_path(std::filesystem::temp_directory_path() / "quelmarch-XXXXXX") {
    // mkdtemp() fills in the six X's within the string itself, so the slash can only be added
    // afterwards.
    EXPECT_NE(::mkdtemp(m_path.data()), nullptr) << m_path;
    m_path += '/';
    const std::scoped_lock lock(live().mutex);
    live().paths.insert(m_path);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // After removeAll() both this and the erase() find nothing and do no harm.
    std::filesystem::remove_all(m_path, ignored);
    const std::scoped_lock lock(live().mutex);
    live().paths.erase(m_path);
}

void TempFolder::removeAll() {
    const std::scoped_lock lock(live().mutex);
    for (const std::string& path : live().paths) {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    live().paths.clear();
}
std::string TempFolder::path(std::string_view name) const {
    return m_path + std::string(name);
}

std::string TempFolder::write(std::string_view name, std::string_view bytes) const {
    const std::filesystem::path file = path(name);
    // For "csv/a.csv" this makes "csv" first, as an ofstream makes no folders.
    std::filesystem::create_directories(file.parent_path());
    EXPECT_TRUE(std::ofstream(file, std::ios::binary) << bytes) << file;
    return file;
}
