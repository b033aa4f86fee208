// The player's stored settings: a key-value file in the writable folder, read on first use and written by flush().
// A value that is absent, or not of the type asked for, reads as the fallback. Frame thread only.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    static Settings& instance();

    // A missing or damaged file gives empty settings.
    explicit Settings(std::string path);

    bool getBool(std::string_view key, bool fallback = false) const;
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    double getDouble(std::string_view key, double fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;

    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setDouble(std::string_view key, double value);
    void setString(std::string_view key, std::string_view value);

    // False when the file could not be written; the previous one is then intact.
    bool flush();

private:
    template <class Number>
    Number getNumber(std::string_view key, Number fallback) const;

    std::string m_path;
    std::map<std::string, std::string, std::less<>> m_values;
    bool m_changed = false;
};

} // namespace engine
