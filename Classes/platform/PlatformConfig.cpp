/*
 * Prepares the web addresses and the file search paths at start, and offers a version comparison
 * and the device's id. The packaged settings are read before the search paths are set.
 */
#include "platform/PlatformConfig.h"

#include "engine/io/FileSystem.h"
#include "logic/logicUpdate/UpdateHelp.h"
#include "platform/PlatformURL.h"
#include "platform/Shell.h"
#include "util/FileUtils.h"
#include "util/StringUtil.h"

#include <vector>

namespace {

constexpr const char* kLanguageFolder = "Resources_en";
constexpr std::size_t kVersionParts = 3;

// If the file is missing or doesn't parse, PlatformURL is left unconfigured and the start goes on.
void loadPackagedDeployment() {
    const auto text = engine::FileSystem::instance().read(Deployment::kFileName);
    if (const auto deployment = text ? Deployment::parse(*text) : std::nullopt)
        PlatformURL::configure(*deployment);
}

} // namespace

void PlatformConfig::initialize() {
    // Settings that were configured earlier win over the packaged ones.
    if (!PlatformURL::isConfigured())
        loadPackagedDeployment();
    initialFilePaths();
}

void PlatformConfig::initialFilePaths() {
    std::vector<std::string> paths{kLanguageFolder};
    // The tables folder is listed only when it exists, whereas the scene folder is added in any
    // case.
    if (const std::string tables = UpdateHelp::getWritePath().append(UpdateHelp::kResource);
        FileUtils::isDirExists(tables))
        paths.push_back(tables);
    paths.push_back(UpdateHelp::getWritablePath(UpdateHelp::kScene));
    engine::FileSystem::instance().setSearchPaths(paths);
}

// Compares number by number, so 1.10.0 ranks above 1.9.5. Equal versions give true, and so does
// any pair in which one side hasn't exactly three parts, such as 1.2 and 1.3.0.
bool PlatformConfig::isBigger(std::string_view a, std::string_view b) {
    std::vector<int> first;
    std::vector<int> second;
    StringUtil::splitstrToInt(a, '.', first);
    StringUtil::splitstrToInt(b, '.', second);
    return first.size() != kVersionParts || second.size() != kVersionParts || first >= second;
}

std::string PlatformConfig::getUniqueID() {
    return AndroidGetDeviceToken();
}
