// A list of downloadable files, as the version file and the download list hold it: every entry is looked up, compared
// with itself and given its place in the update folder, which it must not leave; the list is then written and read
// back.
#include "engine/io/FileSystem.h"
#include "fuzz/support/FuzzGame.h"
#include "logic/logicUpdate/CAutoDown.h"
#include "logic/logicUpdate/UpdateHelp.h"
#include "tests/support/TempFolder.h"

#include <cstdio>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TempFolder folder;
    engine::FileSystem::instance().setWritablePath(folder.path());
    const std::string updateFolder = UpdateHelp::getWritablePath(UpdateHelp::kUpdate) + '/';

    FuzzInput input(data, size);
    const std::string_view name = input.piece();
    CAutoDown list;
    const std::string path = folder.path("version.xml");
    list.initXml(path, input.rest());
    if (const AutoDownInfo* entry = list.getInfoByKey(name)) {
        list.isNewVersion(entry, true);
        const auto place = UpdateHelp::getDownloadPath(entry->url);
        if (place && !std::filesystem::path(*place).lexically_normal().string().starts_with(updateFolder)) {
            std::fprintf(stderr, "\"%s\" would be kept at %s\n", entry->url.c_str(), place->c_str());
            std::abort();
        }
    }
    if (list.flush()) {
        CAutoDown again;
        again.initXml(path);
        const AutoDownInfo* entry = list.getInfoByKey(name);
        const AutoDownInfo* reread = again.getInfoByKey(name);
        if (entry && (!reread || again.isNewVersion(entry, true))) {
            std::fprintf(stderr, "the entry \"%s\" did not come back\n", entry->name.c_str());
            std::abort();
        }
    }
    return 0;
}
