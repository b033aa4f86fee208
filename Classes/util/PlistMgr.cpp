/*
 * Maps an atlas number to a path and a colour depth, and uses both to load or unload the atlas
 * through the engine's caches. The number is a plain index into one table, and numbers outside it
 * are ignored by loading and unloading alike.
 */
#include "util/PlistMgr.h"

#include "app/GameConfig.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <array>
#include <string_view>
#include <utility>

using engine::PixelFormat;

namespace {

enum class Depth { Full, LowOnSmallDevices, Low };

struct Atlas {
    std::string_view location;
    Depth depth;
};

// Indexed by PlistMgr::Plist, so the rows must stay in the order of that enum.
constexpr auto kAtlases = std::to_array<Atlas>({
    {"guiplist/qmgui1", Depth::LowOnSmallDevices},
    {"guiplist/qmgui2", Depth::LowOnSmallDevices},
    {"guiplist/qmgui3", Depth::LowOnSmallDevices},
    {"guiplist/login", Depth::Full},
    {"guiplist/start", Depth::LowOnSmallDevices},
    {"guiplist/guild", Depth::Low},
    {"icon/res_emotion", Depth::Low},
});

bool isAtlas(int atlas) {
    return atlas >= 0 && std::cmp_less(atlas, kAtlases.size());
}

} // namespace

std::string PlistMgr::getLocation(int atlas) {
    return std::string(isAtlas(atlas) ? kAtlases[atlas].location : "");
}

PixelFormat PlistMgr::getFormat(int atlas) {
    const Depth depth = isAtlas(atlas) ? kAtlases[atlas].depth : Depth::Low;
    // The middle depth depends on GameConfig::LowResUI at the time of the call. An unknown number
    // counts as low.
    const bool low = depth == Depth::Low || (depth == Depth::LowOnSmallDevices && GameConfig::LowResUI);
    return low ? PixelFormat::Rgba4444 : PixelFormat::Rgba8888;
}

void PlistMgr::addPlist(int atlas) {
    if (!isAtlas(atlas)) {
        return;
    }
    engine::TextureCache& textures = engine::TextureCache::instance();
    const bool low = getFormat(atlas) == PixelFormat::Rgba4444;
    // The pixel format is a default of the whole texture cache and not an argument of the load, so
    // it is lowered just around addAtlas and raised again, even when the atlas is missing.
    if (low) {
        textures.setDefaultPixelFormat(PixelFormat::Rgba4444);
    }
    if (!engine::SpriteFrameCache::instance().addAtlas(getLocation(atlas) + ".plist")) {
        engine::logError("missing atlas {}", getLocation(atlas));
    }
    if (low) {
        textures.setDefaultPixelFormat(PixelFormat::Rgba8888);
    }
}

void PlistMgr::removePlist(int atlas) {
    if (isAtlas(atlas)) {
        // An atlas is two cached things, the frames under the .plist name and the texture under
        // the .png name, and each is removed separately.
        engine::SpriteFrameCache::instance().removeAtlas(getLocation(atlas) + ".plist");
        engine::TextureCache::instance().remove(getLocation(atlas) + ".png");
    }
}
