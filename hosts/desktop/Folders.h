// Where the desktop game finds its content and keeps the player's files.
#pragma once

#include <filesystem>

namespace desktop {

// "content", beside the program.
std::filesystem::path defaultContentFolder();
// "quelmarch", in the user's XDG data folder.
std::filesystem::path defaultDataFolder();

// Hands both to the file system, creating the data folder. False, with one logged line, when either is unusable.
bool useFolders(const std::filesystem::path& content, const std::filesystem::path& data);

} // namespace desktop
