// The seven atlases of the interface, loaded and unloaded by number.
#pragma once

#include <string>

namespace engine {
enum class PixelFormat;
}

class PlistMgr {
public:
    enum Plist {
        E_PLIST_UI_1,
        E_PLIST_UI_2,
        E_PLIST_UI_3,
        E_PLIST_UI_LOGIN,
        E_PLIST_UI_START,
        E_PLIST_UI_GUILD,
        E_PLIST_EMOTION,
    };

    static void addPlist(int atlas);
    static void removePlist(int atlas);

    // The path without an extension; empty for an unknown number.
    static std::string getLocation(int atlas);
    static engine::PixelFormat getFormat(int atlas);
};
