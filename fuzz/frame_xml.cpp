// A frame-data file: the animations of actions and effects, with their frames and boxes.
#include "data/CDatasetFrameDataManager.h"
#include "fuzz/support/FuzzGame.h"
#include "tests/support/TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TempFolder folder;
    CDatasetFrameDataManager frames;
    frames.insertPath(folder.write("frames.xml", {reinterpret_cast<const char*>(data), size}));
    frames.LoadData();
    for (const auto& [id, animation] : frames.getAll()) {
        if (frames.Query(id) != &animation)
            std::abort();
    }
    return 0;
}
