/*
 * Loads an atlas in one step: property list, picture, then each frame checked against the
 * picture's bounds. m_atlases owns the frames, while m_frames is a name index of plain pointers
 * into them. Whatever drops an atlas therefore has to clear or rebuild the index before the next
 * find().
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Path.h"
#include "engine/io/PropertyList.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// In order of preference: the first that exists beside the property list is loaded, and the later
// ones are not tried even if that load fails.
constexpr std::array<std::string_view, 6> kPictureExtensions{".qmimg", ".qmjpg", ".png", ".jpg", ".jrgb", ".pvr"};

Texture* loadAtlasTexture(std::string_view plistName) {
    for (const std::string_view extension : kPictureExtensions) {
        if (const std::string name = withExtension(plistName, extension); FileSystem::instance().exists(name))
            return TextureCache::instance().load(name);
    }
    logError("atlas {} has no picture", plistName);
    return nullptr;
}

// Touching the far edge is allowed, and so is an empty extent. A NaN fails the comparisons and so
// does not fit.
bool fitsIn(Point corner, Size extent, Size bounds) {
    return corner.x >= 0 && corner.y >= 0 && extent.width >= 0 && extent.height >= 0 &&
           corner.x + extent.width <= bounds.width && corner.y + extent.height <= bounds.height;
}

RefPtr<SpriteFrame> readFrame(const PropertyList& entry, Texture* texture) {
    // The sizes in "rect" are those of the upright picture.
    std::array<float, 4> numbers{};
    if (!entry.find("rect") || !entry.readNumbers("rect", numbers))
        return nullptr;
    const Rect rect(numbers[0], numbers[1], numbers[2], numbers[3]);

    // Filled beforehand with the values of an untrimmed picture: nothing cut off, and the rect's
    // own size.
    std::array<float, 2> offset{};
    std::array extent{rect.width, rect.height};
    if (!entry.readNumbers("offset", offset) || !entry.readNumbers("size", extent))
        return nullptr;
    const Point trimmedOff(offset[0], offset[1]);
    const Size size(extent[0], extent[1]);

    const bool rotated = entry.isTrue("rotated");
    // The area covered in the texture: a turned 60x50 frame takes 50 across and 60 down.
    const Size footprint = rotated ? Size(rect.height, rect.width) : rect.size();
    // The stored pixels have to lie within the texture and within the untrimmed picture, and that
    // picture within the largest image side.
    if (!fitsIn(rect.origin(), footprint, texture->getSize()) || !fitsIn(trimmedOff, rect.size(), size) ||
        !fitsIn({}, size, {Image::kMaxSide, Image::kMaxSide}))
        return nullptr;
    return makeRef<SpriteFrame>(texture, rect, rotated, trimmedOff, size);
}

} // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static Immortal<SpriteFrameCache> cache;
    return *cache;
}

bool SpriteFrameCache::addAtlas(std::string_view plistName) {
    if (std::ranges::find(m_atlases, plistName, &Atlas::plistName) != m_atlases.end())
        return true;
    const auto plist = PropertyList::load(plistName);
    if (!plist)
        return false;
    const PropertyList* frames = plist->find("frames");
    if (!frames) {
        logError("atlas {} lists no frames", plistName);
        return false;
    }
    Texture* texture = loadAtlasTexture(plistName);
    if (!texture)
        return false;

    // Frames gather here first, so a bad entry halfway through leaves m_atlases and m_frames
    // untouched.
    Atlas atlas{std::string(plistName)};
    for (const PropertyList& entry : frames->entries) {
        RefPtr<SpriteFrame> frame = readFrame(entry, texture);
        if (!frame) {
            logError("atlas {}: frame {} is malformed or out of bounds", plistName, entry.key);
            return false;
        }
        atlas.frames.emplace_back(entry.key, std::move(frame));
    }
    // Indexed only once it is in m_atlases. Later growth of that vector may move the atlases, but
    // the frames are separate objects and the indexed pointers stay valid.
    index(m_atlases.emplace_back(std::move(atlas)));
    return true;
}

void SpriteFrameCache::removeAtlas(std::string_view plistName) {
    if (std::erase_if(m_atlases, [&](const Atlas& atlas) { return atlas.plistName == plistName; }) == 0)
        return;
    // Another atlas may have a frame that the removed one was hiding.
    m_frames.clear();
    for (const Atlas& atlas : m_atlases)
        index(atlas);
}

void SpriteFrameCache::removeAll() {
    m_frames.clear();
    m_atlases.clear();
}

SpriteFrame* SpriteFrameCache::find(const std::string& name) const {
    const auto found = m_frames.find(name);
    return found == m_frames.end() ? nullptr : found->second;
}

// try_emplace leaves an existing entry alone, which lets the first atlas added win, and the first
// of two equal names within an atlas.
void SpriteFrameCache::index(const Atlas& atlas) {
    for (const auto& [name, frame] : atlas.frames)
        m_frames.try_emplace(name, frame.get());
}

} // namespace engine
