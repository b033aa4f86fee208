// A downloaded archive, unpacked into a folder of its own: whatever it holds, nothing may land outside that folder.
#include "fuzz/support/FuzzGame.h"
#include "tests/support/TempFolder.h"
#include "util/FileUtils.h"

#include <cstdio>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TempFolder folder;
    const std::string archive = folder.write("in.zip", {reinterpret_cast<const char*>(data), size});
    const std::string unpacked = folder.path("out/");
    FileUtils::makeDirPath(unpacked);
    FileUtils::unZip(archive, unpacked);
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        if (entry.path() != archive && entry.path() != std::filesystem::path(unpacked).parent_path()) {
            std::fprintf(stderr, "the archive wrote %s\n", entry.path().c_str());
            std::abort();
        }
    }
    FileUtils::deleteFolder(unpacked);
    return 0;
}
