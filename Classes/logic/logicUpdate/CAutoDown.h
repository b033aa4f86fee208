// A list of downloadable files, as "version.xml" and "down.xml" hold it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

struct AutoDownInfo {
    std::string name;
    std::string url; // the file's name in the store and in the "update" folder
    std::string md5;
    int size = 0;
};

class CAutoDown {
public:
    // Both record `path` for flush(). False, with the list empty, for a missing file or one that is no such list.
    bool initXml(const std::string& path);
    bool initXml(const std::string& path, std::string_view document);
    bool flush() const;

    bool empty() const { return m_entries.empty(); }
    const AutoDownInfo* getInfoByKey(std::string_view name) const;
    // Replaces an entry of the same name.
    void pushInfo(const AutoDownInfo& info) { m_entries[info.name] = info; }
    // Removes the entry of the same name, whatever else it holds.
    void removeInfo(const AutoDownInfo& info) { m_entries.erase(info.name); }
    void clear() { m_entries.clear(); }

    // Whether this list has the other entry's name with another size or, when asked, another MD5.
    bool isNewVersion(const AutoDownInfo* other, bool compareMd5) const;

private:
    std::string m_path;
    std::map<std::string, AutoDownInfo, std::less<>> m_entries;
};
