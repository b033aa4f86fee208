// Work on file names as text, with no look at the disk.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// With its dot; empty when the name has none.
inline std::string_view extensionOf(std::string_view name) {
    const std::size_t at = name.find_last_of("./");
    return at != std::string_view::npos && name[at] == '.' ? name.substr(at) : std::string_view();
}

inline std::string withExtension(std::string_view name, std::string_view extension) {
    return std::string(name.substr(0, name.size() - extensionOf(name).size())).append(extension);
}

// The name of `other` in the folder that holds `name`.
inline std::string besideFile(std::string_view name, std::string_view other) {
    return std::string(name.substr(0, name.rfind('/') + 1)).append(other);
}

} // namespace engine
