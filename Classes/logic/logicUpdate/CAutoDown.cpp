/*
 * Reads the list from XML into a map keyed by name, and writes it back to the path it was loaded
 * from. initXml has to run before flush(), which has no other source for its path.
 */
#include "logic/logicUpdate/CAutoDown.h"

#include "engine/io/FileSystem.h"
#include "util/StringUtil.h"
#include "util/XmlDocument.h"

namespace {

constexpr const char* kRoot = "root";
constexpr const char* kEntry = "res";

} // namespace

bool CAutoDown::initXml(const std::string& path) {
    return initXml(path, engine::FileSystem::instance().read(path).value_or(""));
}

bool CAutoDown::initXml(const std::string& path, std::string_view document) {
    clear();
    // Stored before parsing, so that flush() can create the file even when loading failed.
    m_path = path;
    const auto list = XmlDocument::parse(document);
    if (!list || list->root().name() != kRoot)
        return false;
    for (const XmlElement& entry : list->root().children()) {
        if (entry.name() == kEntry) {
            // Of two entries with one name, the later wins.
            pushInfo({entry.attribute("name"), entry.attribute("url"), entry.attribute("md5"),
                      StringUtil::toInt(entry.attribute("size"))});
        }
    }
    return true;
}

bool CAutoDown::flush() const {
    XmlDocument list(kRoot);
    for (const auto& [name, info] : m_entries) {
        XmlElement entry = list.root().addChild(kEntry);
        entry.setAttribute("name", name);
        entry.setAttribute("url", info.url);
        entry.setAttribute("md5", info.md5);
        entry.setAttribute("size", std::to_string(info.size));
    }
    return list.save(m_path);
}

// The pointer is good until that entry is removed or the list cleared.
const AutoDownInfo* CAutoDown::getInfoByKey(std::string_view name) const {
    const auto found = m_entries.find(name);
    return found == m_entries.end() ? nullptr : &found->second;
}

// False for null or a name not listed here. Sizes 500 and 600 differ whatever the flag; equal
// sizes need compareMd5 to tell them apart.
bool CAutoDown::isNewVersion(const AutoDownInfo* other, bool compareMd5) const {
    const AutoDownInfo* own = other ? getInfoByKey(other->name) : nullptr;
    return own && (own->size != other->size || (compareMd5 && own->md5 != other->md5));
}
