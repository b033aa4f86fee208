/*
 * Stores guide progress and "already shown" marks in one XML file in the writable folder. Each
 * record is a child of the root named by a prefix and a role or account id. Reads fall back to the
 * caller's value where nothing is stored. Writes change the document in memory, and callers follow
 * them with flush().
 */
#include "logic/logicGuide/UserGuideXml.h"

#include "engine/io/FileSystem.h"
#include "scene/ModuleManager.h"
#include "util/TimeUtil.h"

#include <charconv>
#include <filesystem>
#include <fmt/format.h>
#include <utility>

namespace {

constexpr const char* kFileName = "UserGuide.xml";
constexpr const char* kRoot = "GuideRoot";

// These names are the saved format: with a changed prefix, existing records would no longer be
// found.
constexpr std::string_view kProgressRecord = "roleid";
constexpr std::string_view kGemRecord = "gemguide";
constexpr std::string_view kEquipChipRecord = "equipchip";
constexpr std::string_view kAccountRecord = "vornikid";

constexpr const char* kStep = "stepid";
constexpr const char* kSkip = "skip";
constexpr const char* kTime = "time";
constexpr const char* kTrue = "true";

XmlDocument load(const std::string& path) {
    // A file that does not parse is replaced in memory by an empty document, as if no guide had
    // been seen.
    std::optional<XmlDocument> document = XmlDocument::parse(engine::readFile(path).value_or(""));
    return document ? std::move(*document) : XmlDocument(kRoot);
}

template <class Number>
void readNumber(const std::string& text, Number& number) {
    // from_chars leaves the number untouched when the text does not start with one or is out of
    // range, so the caller's default survives.
    std::from_chars(text.data(), text.data() + text.size(), number);
}

std::string markName(int windowId, int value) {
    const std::string window = ModuleManager::getModuleName(windowId);
    // For a window named Bag, tab 2 gives "Bag_2" and a negative value gives "Bag", the mark of
    // the whole window.
    return value < 0 ? window : fmt::format("{}_{}", window, value);
}

} // namespace

UserGuideXml* UserGuideXml::getInstance() {
    static UserGuideXml instance(engine::FileSystem::instance().writablePath() + kFileName);
    // Runs at each call, so a file deleted meanwhile is created again, while the loaded document
    // stays in memory.
    instance.createIfMissing();
    return &instance;
}

void UserGuideXml::createIfMissing() const {
    std::error_code error;
    if (!std::filesystem::exists(m_path, error)) {
        XmlDocument(kRoot).save(m_path);
    }
}

// Members are initialised in the order of their declaration, so m_path has to be declared before
// m_document, which is loaded from it.
UserGuideXml::UserGuideXml(std::string path) : m_path(std::move(path)), m_document(load(m_path)) {}

std::optional<XmlElement> UserGuideXml::findRecord(std::string_view prefix, std::uint64_t id) const {
    // Prefix "roleid" and id 42 give "roleid42". The whole name is compared, so id 4 does not find
    // it.
    const std::string name = fmt::format("{}{}", prefix, id);
    for (const XmlElement& record : m_document.root().children()) {
        if (record.name() == name) {
            return record;
        }
    }
    return std::nullopt;
}

XmlElement UserGuideXml::findOrAddRecord(std::string_view prefix, std::uint64_t id) {
    const auto record = findRecord(prefix, id);
    return record ? *record : m_document.root().addChild(fmt::format("{}{}", prefix, id).c_str());
}

// Fills in only what the record holds: a missing attribute keeps the value that the caller put in,
// and without a record nothing changes.
bool UserGuideXml::getNodeInfoForKey(std::uint64_t roleId, stGuideInfo& info) const {
    const auto record = findRecord(kProgressRecord, roleId);
    if (!record) {
        return false;
    }
    info.roleId = roleId;
    readNumber(record->attribute(kTime), info.time);
    readNumber(record->attribute(kStep), info.stepId);
    if (const std::string skip = record->attribute(kSkip); !skip.empty()) {
        info.skip = skip == kTrue;
    }
    return true;
}

void UserGuideXml::setNodeInfoForKey(std::uint64_t roleId, int stepId, bool skip) {
    // kKeepStep writes back the stored step, or 0 for a role without a record.
    const int step = stepId == kKeepStep ? getStepId(roleId, 0) : stepId;
    XmlElement record = findOrAddRecord(kProgressRecord, roleId);
    record.setAttribute(kStep, fmt::to_string(step));
    // fmt writes a bool as "true" or "false", which is what the readers compare with kTrue.
    record.setAttribute(kSkip, fmt::to_string(skip));
    record.setAttribute(kTime, fmt::to_string(TimeUtil::getSystemMilliSecond()));
}

// The argument is a copy that carries the id and the defaults; stored values overwrite it. Each
// getter sets the default of the one field that it returns.
stGuideInfo UserGuideXml::infoOr(stGuideInfo fallback) const {
    getNodeInfoForKey(fallback.roleId, fallback);
    return fallback;
}

int UserGuideXml::getStepId(std::uint64_t roleId, int fallback) const {
    return infoOr({.roleId = roleId, .stepId = fallback}).stepId;
}

bool UserGuideXml::getIsSkip(std::uint64_t roleId, bool fallback) const {
    return infoOr({.roleId = roleId, .skip = fallback}).skip;
}

std::uint64_t UserGuideXml::getTime(std::uint64_t roleId) const {
    // A record without a time counts as saved now.
    return infoOr({.roleId = roleId, .time = TimeUtil::getSystemMilliSecond()}).time;
}

bool UserGuideXml::readMark(std::string_view prefix, std::uint64_t roleId, bool fallback) const {
    const auto record = findRecord(prefix, roleId);
    // The fallback applies only without a record; a stored text other than "true" reads as false.
    return record ? record->text() == kTrue : fallback;
}

bool UserGuideXml::isGemGuide(std::uint64_t roleId, bool fallback) const {
    return readMark(kGemRecord, roleId, fallback);
}

void UserGuideXml::markGemGuide(std::uint64_t roleId, bool shown) {
    findOrAddRecord(kGemRecord, roleId).setText(fmt::to_string(shown));
}

bool UserGuideXml::isEquipChipGuide(std::uint64_t roleId, bool fallback) const {
    return readMark(kEquipChipRecord, roleId, fallback);
}

void UserGuideXml::markEquipChipGuide(std::uint64_t roleId, bool shown) {
    findOrAddRecord(kEquipChipRecord, roleId).setText(fmt::to_string(shown));
}

bool UserGuideXml::isHasOpened(std::uint64_t accountId, int windowId, int value, bool fallback) const {
    const auto record = findRecord(kAccountRecord, accountId);
    // A mark counts by being present, whatever its text, and a fallback of true wins over a
    // missing one.
    return (record && !record->attribute(markName(windowId, value).c_str()).empty()) || fallback;
}

void UserGuideXml::markHasOpened(std::uint64_t accountId, int windowId, int value) {
    // An account has one record, with an attribute for each window or tab that it has opened.
    findOrAddRecord(kAccountRecord, accountId).setAttribute(markName(windowId, value).c_str(), kTrue);
}
