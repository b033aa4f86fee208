/*
 * Entries wait in a queue whose front is the one being loaded. Each finished load removes the
 * front, begins the next and then tells the listener, so the chain runs itself until the queue is
 * empty. The cache's default pixel format is shared by all loads, which is why it is set before
 * each one and put back at the end.
 */
#include "util/ResLoader.h"

#include "engine/io/FileSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <array>
#include <utility>

using engine::TextureCache;

namespace {

// What the cache is left at between loads.
constexpr auto kRestingFormat = engine::PixelFormat::Rgba4444;

struct ImageKind {
    const char* extension;
    ResLoader::ImageFormat format;
};

// In order of preference.
constexpr auto kImageKinds = std::to_array<ImageKind>({
    {".qmimg", ResLoader::kPng},
    {".qmjpg", ResLoader::kJpeg},
    {".png", ResLoader::kPng},
    {".jpg", ResLoader::kJpeg},
    {".jrgb", ResLoader::kMaskedJpeg},
    {".pvr", ResLoader::kPvr},
});

// Asks the file system on each call and takes the first match, so a name with both a .png and a
// .pvr file counts as a PNG.
const ImageKind* kindOf(const std::string& name) {
    const auto found = std::ranges::find_if(kImageKinds, [&](const ImageKind& kind) {
        return engine::FileSystem::instance().exists(name + kind.extension);
    });
    return found != kImageKinds.end() ? &*found : nullptr;
}

void addAtlasOf(const ResInfo& info) {
    engine::SpriteFrameCache::instance().addAtlas(info.name + ".plist");
}

} // namespace

ResLoader::ImageFormat ResLoader::getImageFormat(const std::string& name) {
    const ImageKind* kind = kindOf(name);
    return kind ? kind->format : kNoImage;
}

std::string ResLoader::getExtensionName(const std::string& name) {
    const ImageKind* kind = kindOf(name);
    return kind ? engine::FileSystem::instance().fullPath(name + kind->extension) : "";
}

void ResLoader::pushRes(const std::string& name, engine::PixelFormat format) {
    const ImageFormat image = m_pushed.contains(name) ? kNoImage : getImageFormat(name);
    if (image == kNoImage) {
        return;
    }
    // Recorded only once an image is found, so a name without one can be pushed again later.
    m_pushed.insert(name);
    // A PVR image is loaded at once even in queue mode, ahead of whatever is waiting.
    if (!m_queueMode || image == kPvr) {
        loadSync({name, format});
        // The load in flight still needs its own format.
        if (m_loading) {
            TextureCache::instance().setDefaultPixelFormat(m_pending.front().format);
        }
        return;
    }
    m_pending.push_back({name, format});
    // After start(), a push into an idle loader has to set the chain going again, as no finished
    // load will do it.
    if (m_started && !m_loading) {
        load();
    }
}

void ResLoader::start() {
    // After reset(false) a load may still be running. It carries the chain on by itself, and a
    // second one beside it would upset the shared pixel format.
    if (!std::exchange(m_started, true) && !m_loading) {
        load();
    }
}

void ResLoader::load() {
    TextureCache& textures = TextureCache::instance();
    if (m_pending.empty()) {
        if (std::exchange(m_loading, false)) {
            textures.setDefaultPixelFormat(kRestingFormat);
        }
        return;
    }
    m_loading = true;
    // The entry stays at the front while it loads, because pushRes and onLoadOver read it there.
    const ResInfo& next = m_pending.front();
    textures.setDefaultPixelFormat(next.format);
    m_inFlight = textures.loadInBackground(getExtensionName(next.name), [this](engine::Texture*) { onLoadOver(); });
}

void ResLoader::onLoadOver() {
    if (m_addAtlasesOnLoad) {
        addAtlasOf(m_pending.front());
    } else {
        m_deferred.push_back(m_pending.front());
    }
    m_pending.pop_front();
    // The next load begins before the listener is told. With three entries queued, the first
    // report says 2 remaining, and at the last one isLoading() is already false.
    load();
    if (m_listener) {
        m_listener->onLoadOver(this, getPendingCount());
    }
}

void ResLoader::loadSync(const ResInfo& info) {
    TextureCache& textures = TextureCache::instance();
    textures.setDefaultPixelFormat(info.format);
    textures.load(getExtensionName(info.name));
    textures.setDefaultPixelFormat(kRestingFormat);
    // The atlas is added at once here, whatever setAddAtlasesOnLoad says.
    addAtlasOf(info);
}

void ResLoader::syncLoadPlists() {
    std::ranges::for_each(m_deferred, addAtlasOf);
    m_deferred.clear();
}

void ResLoader::reset(bool all) {
    m_started = false;
    m_queueMode = true;
    m_pushed.clear();
    // Without `all`, the queue and the load in flight go on as before; only the record of names is
    // forgotten. Deferred atlases are kept in both cases, until syncLoadPlists.
    if (all) {
        m_inFlight.reset();
        m_loading = false;
        m_pending.clear();
    }
}

void releaseSet(const std::set<std::string>& names) {
    for (const std::string& name : names) {
        engine::SpriteFrameCache::instance().removeAtlas(name + ".plist");
        // The texture is removed under the full path it was loaded by, which is looked up again
        // from the base name.
        TextureCache::instance().remove(ResLoader::getExtensionName(name));
    }
}
