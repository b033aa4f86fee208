// Loads picture files as textures, at once or in the background, and shares them by file. Frame thread only.
#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/Subscription.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// A name is relative or a full path. "x.png" also stands for "x.qmimg", and "x.jpg" for "x.qmjpg".
// The textures handed out are borrowed: keep one with a RefPtr.
class TextureCache {
public:
    // Gets null when the file is missing or damaged.
    using Completion = std::function<void(Texture*)>;

    static TextureCache& instance();

    // For the textures built from now on, background loads that have yet to finish among them.
    PixelFormat getDefaultPixelFormat() const { return m_defaultFormat; }
    void setDefaultPixelFormat(PixelFormat format) { m_defaultFormat = format; }

    // Null for a damaged file, which is logged, and for a missing one, which is not: callers try several names.
    Texture* load(std::string_view name);
    // Null unless it has been loaded.
    Texture* find(std::string_view name) const;

    // Decodes on another thread. `completion` always comes, in a later frame, unless the subscription has ended.
    [[nodiscard]] Subscription loadInBackground(std::string_view name, Completion completion);
    // Blocks until nothing is being decoded, so that the next frame brings every completion that is due.
    void waitForBackgroundLoads();

    // A texture that is in use lives on with its users.
    void remove(std::string_view name);
    void removeUnused();
    void removeAll() { m_textures.clear(); }

    std::size_t getByteCount() const;

private:
    Texture* findByPath(const std::string& path) const;
    Texture* add(const std::string& path, Image image);
    void complete(std::uint64_t request, Texture* texture);

    std::map<std::string, RefPtr<Texture>> m_textures;
    std::map<std::uint64_t, Completion> m_completions;
    std::uint64_t m_lastRequest = 0;
    PixelFormat m_defaultFormat = PixelFormat::Rgba8888;
};

// Sets the default pixel format until the end of its scope.
class ScopedPixelFormat {
public:
    explicit ScopedPixelFormat(PixelFormat format) { TextureCache::instance().setDefaultPixelFormat(format); }
    ScopedPixelFormat(const ScopedPixelFormat&) = delete;
    ScopedPixelFormat& operator=(const ScopedPixelFormat&) = delete;
    ~ScopedPixelFormat() { TextureCache::instance().setDefaultPixelFormat(m_previous); }

private:
    PixelFormat m_previous = TextureCache::instance().getDefaultPixelFormat();
};

} // namespace engine
