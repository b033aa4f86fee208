/*
 * Has minizip write the archive into a temporary folder and returns the file's bytes before the
 * folder goes.
 */
#include "tests/support/ZipBytes.h"

#include "engine/io/FileSystem.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <minizip/zip.h>

std::string zipBytes(const std::vector<ZipFile>& files) {
    const TempFolder folder;
    const std::string path = folder.path("archive.zip");
    zipFile archive = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    for (const auto& [name, bytes] : files) {
        zipOpenNewFileInZip(archive, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_BEST_SPEED);
        EXPECT_EQ(zipWriteInFileInZip(archive, bytes.data(), static_cast<unsigned>(bytes.size())), ZIP_OK);
        zipCloseFileInZip(archive);
    }
    // Closing writes the archive's central directory, without which it cannot be read, so it comes
    // before readFile().
    zipClose(archive, nullptr);
    return engine::readFile(path).value_or("");
}
