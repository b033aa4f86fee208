// The addresses and the writable folders of the resource update and the on-demand download.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class UpdateHelp {
public:
    // Sub-folders of the writable folder.
    static constexpr std::string_view kUpdate = "update";     // files as downloaded
    static constexpr std::string_view kFiles = "files";       // the client's own lists
    static constexpr std::string_view kResource = "resource"; // the unpacked data tables
    static constexpr std::string_view kScene = "map";         // the unpacked on-demand packages

    static constexpr std::string_view kVersionXml = "version.xml";
    static constexpr std::string_view kDownXml = "down.xml";

    // The name on the server of the version file that this client carries in its package.
    static inline std::string kDownVersion = "version20.xml";

    // The getters give a name for makePath().
    static void setVersionXmlUrl(std::string_view name) { s_versionFile = name; }
    static std::string getVersionXmlUrl() { return appendPath(kVersionsPrefix, s_versionFile); }
    static void setCSVUrl(std::string_view name) { s_tableArchive = name; }
    static std::string getCSVUrl() { return appendPath(kCSVPrefix, s_tableArchive); }
    static void setUrlPrefixPic(std::string_view prefix) { s_resourcePrefix = prefix; }

    // Whether the packaged version file and download list are the server's current ones.
    static bool isLocalDownXmlNewest() { return kDownVersion == s_versionFile; }

    // The address of `name` in the resource store.
    static std::string makePath(std::string_view name, bool belowResourcePrefix);
    static std::string appendPath(std::string_view folder, std::string_view name);

    // The writable folder, ending in "/".
    static std::string getWritePath();
    // Both make the sub-folder when it is missing.
    static std::string getWritablePath(std::string_view subFolder);
    static std::string getWritableFile(std::string_view subFolder, std::string_view name);
    // Where a file that a downloaded list names is kept. Nothing for a name that would leave the "update" folder.
    static std::optional<std::string> getDownloadPath(std::string_view url);
    // A relative name that stays inside whatever folder it is taken in.
    static bool namesAFileBelow(std::string_view name);

    static bool checkFileByMd5(const std::string& path, std::string_view md5, std::int64_t size, bool compareMd5);
    static bool renameFile(const std::string& from, const std::string& to);

private:
    static constexpr std::string_view kVersionsPrefix = "versions";
    static constexpr std::string_view kCSVPrefix = "csv";

    static inline std::string s_versionFile;
    static inline std::string s_tableArchive;
    static inline std::string s_resourcePrefix;
};
