// What the device remembers of the newbie guide and its hints, by role and by account, in UserGuide.xml in the
// writable folder. Only flush() writes the file.
#pragma once

#include "util/XmlDocument.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct stGuideInfo {
    std::uint64_t roleId = 0;
    std::uint64_t time = 0; // milliseconds, when it was saved
    int stepId = 0;
    bool skip = false;
};

class UserGuideXml {
public:
    static constexpr int kKeepStep = -1;

    // Never null: without a usable file it works in memory. A file that has gone is made again, empty, at once;
    // the next flush() fills it.
    static UserGuideXml* getInstance();

    explicit UserGuideXml(std::string path);
    ~UserGuideXml() { flush(); }

    bool flush() const { return m_document.save(m_path); }

    // False for a role without a record. A field that the record lacks is left as it is.
    bool getNodeInfoForKey(std::uint64_t roleId, stGuideInfo& info) const;
    void setNodeInfoForKey(std::uint64_t roleId, int stepId, bool skip);
    int getStepId(std::uint64_t roleId, int fallback) const;
    bool getIsSkip(std::uint64_t roleId, bool fallback) const;
    std::uint64_t getTime(std::uint64_t roleId) const;

    bool isGemGuide(std::uint64_t roleId, bool fallback) const;
    void markGemGuide(std::uint64_t roleId, bool shown);
    bool isEquipChipGuide(std::uint64_t roleId, bool fallback) const;
    void markEquipChipGuide(std::uint64_t roleId, bool shown);

    // `value` is a tab, or negative for the window itself.
    bool isHasOpened(std::uint64_t accountId, int windowId, int value, bool fallback) const;
    void markHasOpened(std::uint64_t accountId, int windowId, int value);

private:
    void createIfMissing() const;
    std::optional<XmlElement> findRecord(std::string_view prefix, std::uint64_t id) const;
    XmlElement findOrAddRecord(std::string_view prefix, std::uint64_t id);
    bool readMark(std::string_view prefix, std::uint64_t roleId, bool fallback) const;
    stGuideInfo infoOr(stGuideInfo fallback) const;

    std::string m_path;
    XmlDocument m_document;
};
