// Where the desktop game finds its content and keeps the player's files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace desktop {

// "content", beside the program.
std::filesystem::path defaultContentFolder();
// "quelmarch", in the user's XDG data folder.
std::filesystem::path defaultDataFolder();

// Why the folder cannot be played: missing, or not a built content folder, naming the first file it lacks.
std::optional<std::string> describeContentFault(const std::filesystem::path& content);

// False, with one logged line that says why and where the built sample content is, when the folder cannot be played.
bool checkContentFolder(const std::filesystem::path& content);

// Hands both to the file system, creating the data folder. False, with one logged line, when either is unusable.
bool useFolders(const std::filesystem::path& content, const std::filesystem::path& data);

} // namespace desktop
