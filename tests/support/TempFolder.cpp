#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

TempFolder::TempFolder() : m_path(std::filesystem::temp_directory_path() / "quelmarch-XXXXXX") {
    EXPECT_NE(::mkdtemp(m_path.data()), nullptr) << m_path;
    m_path += '/';
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempFolder::path(std::string_view name) const {
    return m_path + std::string(name);
}

std::string TempFolder::write(std::string_view name, std::string_view bytes) const {
    const std::filesystem::path file = path(name);
    std::filesystem::create_directories(file.parent_path());
    EXPECT_TRUE(std::ofstream(file, std::ios::binary) << bytes) << file;
    return file;
}
