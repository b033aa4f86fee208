// Files and folders on the device, picture getters that never fail, and the memory figures of the process.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class NineSlice;
class Sprite;
class SpriteFrame;
class Texture;
} // namespace engine

class FileUtils {
public:
    enum FileState { kMissing = -1, kFile = 0, kFolder = 1 };

    static constexpr std::string_view kUnknownPicture = "battles/unknown.png";

    // Looks on the search paths; the other file operations take the path as it stands.
    static bool isFileExist(std::string_view path);
    static bool isDirExists(const std::string& path);
    static FileState getFileState(const std::string& path);
    // 0 for anything but a file.
    static std::int64_t getFileSize(const std::string& path);

    // True when the folder is there afterwards. A new folder is its owner's alone.
    static bool makeDir(const std::string& path);
    // Makes a folder that others may use its owner's alone, as older versions made their folders open to all.
    static void closeToOthers(const std::string& path);
    // Makes every folder up to the last "/".
    static bool makeDirPath(const std::string& path);
    // Given a file, deletes it and answers false.
    static bool clearFolder(const std::string& path);
    static bool deleteFolder(const std::string& path);
    // A file or a whole folder.
    static bool deleteFile(const std::string& path);
    // False for a damaged archive, a failed write, or an entry that would land outside the folder.
    static bool unZip(const std::string& zipPath, const std::string& folder);

    // Each takes the atlas frame of that name, else the file. When there is neither it logs an error and gives the
    // unknown picture.
    static engine::RefPtr<engine::Sprite> getAutoSprite(std::string_view name);
    // `rect` is the part of a loose file to use, empty for all of it; `capInsets` is the stretchable centre.
    static engine::RefPtr<engine::NineSlice> getAutoNinePatchSprite(std::string_view name, const engine::Rect& rect,
                                                                    const engine::Rect& capInsets);
    static engine::RefPtr<engine::SpriteFrame> getAutoSpriteFrame(std::string_view name);
    static engine::RefPtr<engine::Texture> getAutoTexture(std::string_view name);
    // For a picture that need not exist: null, and no error.
    static engine::RefPtr<engine::SpriteFrame> findSpriteFrame(std::string_view name);
    // For animation frames, which only atlases hold. "0.png" is the blank frame.
    static engine::RefPtr<engine::SpriteFrame> getSpriteFrame(std::string_view folders, std::string_view name);

    // In bytes.
    static std::uint64_t getMemorySize();
    static std::uint64_t getMemoryPeakSize();
    static std::uint64_t getRAMSize();

    // A developer's log of growth, written at the debug level. Stopping gives the growth, printing the total.
    static void logMemoryState(std::string_view tag);
    static void startMemoryMonitor();
    static std::int64_t stopMemoryMonitor(std::string_view name);
    static std::int64_t printMemoryLog();
};
