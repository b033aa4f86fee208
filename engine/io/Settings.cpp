#include "engine/io/Settings.h"

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

#include <cJSON.h>
#include <fmt/format.h>

#include <charconv>
#include <memory>
#include <utility>

namespace engine {
namespace {

using Json = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

} // namespace

Settings& Settings::instance() {
    // Never destroyed, like the file system.
    static auto* const settings = new Settings(FileSystem::instance().writablePath() + "settings.json");
    return *settings;
}

Settings::Settings(std::string path) : m_path(std::move(path)) {
    const auto text = readFile(m_path);
    if (!text)
        return;
    const Json document(cJSON_ParseWithLength(text->data(), text->size()), cJSON_Delete);
    if (!cJSON_IsObject(document.get())) {
        logWarning("{} is damaged; using the default settings", m_path);
        return;
    }
    for (const cJSON* entry = document->child; entry; entry = entry->next) {
        if (cJSON_IsString(entry))
            m_values.emplace(entry->string, entry->valuestring);
    }
}

template <class Number>
Number Settings::getNumber(std::string_view key, Number fallback) const {
    const std::string text = getString(key);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

bool Settings::getBool(std::string_view key, bool fallback) const {
    const std::string text = getString(key);
    return text == "true" || (text != "false" && fallback);
}

int Settings::getInt(std::string_view key, int fallback) const {
    return getNumber(key, fallback);
}

float Settings::getFloat(std::string_view key, float fallback) const {
    return getNumber(key, fallback);
}

double Settings::getDouble(std::string_view key, double fallback) const {
    return getNumber(key, fallback);
}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
    const auto found = m_values.find(key);
    return found == m_values.end() ? std::string(fallback) : found->second;
}

void Settings::setBool(std::string_view key, bool value) {
    setString(key, value ? "true" : "false");
}

void Settings::setInt(std::string_view key, int value) {
    setString(key, fmt::to_string(value));
}

void Settings::setFloat(std::string_view key, float value) {
    setString(key, fmt::to_string(value));
}

void Settings::setDouble(std::string_view key, double value) {
    setString(key, fmt::to_string(value));
}

void Settings::setString(std::string_view key, std::string_view value) {
    const auto [entry, added] = m_values.try_emplace(std::string(key));
    if (added || entry->second != value) {
        entry->second = value;
        m_changed = true;
    }
}

bool Settings::flush() {
    if (!m_changed)
        return true;
    const Json document(cJSON_CreateObject(), cJSON_Delete);
    for (const auto& [key, value] : m_values)
        cJSON_AddStringToObject(document.get(), key.c_str(), value.c_str());
    const std::unique_ptr<char, decltype(&cJSON_free)> text(cJSON_Print(document.get()), cJSON_free);
    if (!text || !replaceFile(m_path, text.get())) {
        logError("cannot write {}", m_path);
        return false;
    }
    m_changed = false;
    return true;
}

} // namespace engine
