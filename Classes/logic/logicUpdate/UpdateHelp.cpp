#include "logic/logicUpdate/UpdateHelp.h"

#include "engine/io/FileSystem.h"
#include "platform/PlatformURL.h"
#include "util/FileUtils.h"
#include "util/md5.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

std::string UpdateHelp::makePath(std::string_view name, bool belowResourcePrefix) {
    const std::string& base = PlatformURL::kUrlResources;
    return appendPath(belowResourcePrefix ? appendPath(base, s_resourcePrefix) : base, name);
}

std::string UpdateHelp::appendPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.ends_with('/'))
        path += '/';
    path += name;
    return path;
}

std::string UpdateHelp::getWritePath() {
    return engine::FileSystem::instance().writablePath();
}

std::string UpdateHelp::getWritablePath(std::string_view subFolder) {
    std::string path = appendPath(getWritePath(), subFolder);
    FileUtils::makeDirPath(path + '/');
    if (!subFolder.empty())
        FileUtils::closeToOthers(path);
    return path;
}

std::string UpdateHelp::getWritableFile(std::string_view subFolder, std::string_view name) {
    return appendPath(getWritablePath(subFolder), name);
}

bool UpdateHelp::namesAFileBelow(std::string_view text) {
    const std::filesystem::path name(text);
    return name.is_relative() && name.has_filename() && name.filename() != "." &&
           std::find(name.begin(), name.end(), "..") == name.end();
}

std::optional<std::string> UpdateHelp::getDownloadPath(std::string_view url) {
    if (!namesAFileBelow(url))
        return std::nullopt;
    return getWritableFile(kUpdate, url);
}

bool UpdateHelp::checkFileByMd5(const std::string& path, std::string_view md5, std::int64_t size, bool compareMd5) {
    return FileUtils::getFileState(path) == FileUtils::kFile && FileUtils::getFileSize(path) == size &&
           (!compareMd5 || MD5File(path) == md5);
}

bool UpdateHelp::renameFile(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}
