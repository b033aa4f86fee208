/*
 * Resolves a picture name to the path of a real file and keeps one texture per path, so names that
 * lead to the same file share it. Direct and background loads both end in add(), which runs on the
 * frame thread. A background load decodes on a thread of its own, then posts its result to the
 * frame loop, where complete() looks up the waiting completion by request number.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/FrameQueue.h"
#include "engine/core/Immortal.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Path.h"
#include "engine/render/Image.h"

#include <future>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr std::pair<std::string_view, std::string_view> kPackedExtensions[]{{".png", ".qmimg"}, {".jpg", ".qmjpg"}};

// Empty when there is no such file.
std::string locate(std::string_view name) {
    // The packed twin wins when both exist: "hero.png" gives the path of "hero.qmimg" if that file
    // is there, and of "hero.png" itself otherwise.
    const FileSystem& files = FileSystem::instance();
    for (const auto& [plain, packed] : kPackedExtensions) {
        if (!name.ends_with(plain))
            continue;
        if (const std::string packedName = withExtension(name, packed); files.exists(packedName))
            return files.fullPath(packedName);
    }
    return files.exists(name) ? files.fullPath(name) : std::string();
}

// Unlike the cache this is destroyed at exit, and so waits for the threads while what they use still exists.
std::vector<std::future<void>>& decodingThreads() {
    static std::vector<std::future<void>> threads;
    return threads;
}

// The future must be kept, as one from std::async blocks in its destructor until the work is done.
// Only finished ones are dropped here, so starting a load does not wait for an earlier one.
void startDecoding(std::function<void()> work) {
    std::erase_if(decodingThreads(), [](const std::future<void>& thread) {
        return thread.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    decodingThreads().push_back(std::async(std::launch::async, std::move(work)));
}

} // namespace

TextureCache& TextureCache::instance() {
    static Immortal<TextureCache> cache;
    return *cache;
}

Texture* TextureCache::load(std::string_view name) {
    const std::string path = locate(name);
    if (path.empty())
        return nullptr;
    if (Texture* texture = findByPath(path))
        return texture;
    auto image = Image::load(path);
    return image ? add(path, std::move(*image)) : nullptr;
}

Texture* TextureCache::find(std::string_view name) const {
    return findByPath(locate(name));
}

Subscription TextureCache::loadInBackground(std::string_view name, Completion completion) {
    const std::uint64_t request = ++m_lastRequest;
    m_completions.emplace(request, std::move(completion));

    const std::string path = locate(name);
    if (path.empty() || findByPath(path)) {
        // Posted even when nothing needs decoding, so that the caller holds its subscription
        // before the completion runs. The texture is looked up again then, as the cache may have
        // dropped it meanwhile.
        postToFrameLoop([this, request, path] { complete(request, load(path)); });
    } else {
        startDecoding([this, request, path] {
            // The shared pointer lets the posted lambda be copied without copying the pixels.
            const auto image = std::make_shared<std::optional<Image>>(Image::load(path));
            postToFrameLoop(
                [this, request, path, image] { complete(request, *image ? add(path, std::move(**image)) : nullptr); });
        });
    }
    return Subscription([this, request] { m_completions.extract(request); });
}

void TextureCache::waitForBackgroundLoads() {
    // Destroying each future waits for its thread. By then the thread has posted its result, but
    // the completions still wait for the frame loop.
    decodingThreads().clear();
}

void TextureCache::remove(std::string_view name) {
    m_textures.erase(locate(name));
}

void TextureCache::removeUnused() {
    // A count of one is the cache's own reference.
    std::erase_if(m_textures, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

std::size_t TextureCache::getByteCount() const {
    std::size_t total = 0;
    for (const auto& [path, texture] : m_textures)
        total += texture->getByteCount();
    return total;
}

Texture* TextureCache::findByPath(const std::string& path) const {
    const auto found = m_textures.find(path);
    return found == m_textures.end() ? nullptr : found->second.get();
}

Texture* TextureCache::add(const std::string& path, Image image) {
    RefPtr<Texture>& texture = m_textures[path];
    if (!texture) // A direct load may have overtaken one in the background.
        texture = makeRef<Texture>(std::move(image), m_defaultFormat, [path] { return Image::load(path); });
    return texture.get();
}

void TextureCache::complete(std::uint64_t request, Texture* texture) {
    // Taking the entry out first lets the completion start loads or end its subscription without
    // disturbing the function that is running. An ended subscription has left no entry, so nothing
    // is called.
    if (const auto waiting = m_completions.extract(request); waiting && waiting.mapped())
        waiting.mapped()(texture);
}

} // namespace engine
