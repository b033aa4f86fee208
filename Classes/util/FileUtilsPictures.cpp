/*
 * Finds a picture by name, first among the atlas frames and then as a file through the texture
 * cache. findSpriteFrame is the shared lookup and may give null; the getters turn to standInFor
 * when they find nothing, which logs the name and supplies a substitute. getSpriteFrame differs in
 * that it asks the atlases alone before taking the substitute.
 */
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "util/FileUtils.h"

using engine::makeRef;
using engine::RefPtr;
using engine::SpriteFrame;

namespace {

constexpr std::string_view kBlankName = "0.png";
constexpr std::string_view kBlankPicture = "qmgui/main/empty.png";
constexpr std::size_t kExtensionLength = 4;

SpriteFrame* atlasFrame(std::string_view name) {
    return engine::SpriteFrameCache::instance().find(std::string(name));
}

RefPtr<SpriteFrame> fileFrame(std::string_view name) {
    engine::Texture* texture = engine::TextureCache::instance().load(name);
    return texture ? makeRef<SpriteFrame>(texture) : nullptr;
}

RefPtr<SpriteFrame> standInFor(std::string_view name) {
    engine::logError("missing picture \"{}\"", name);
    // Uses the lookup that may give null: getAutoSpriteFrame would come back here without end if
    // the unknown picture were missing as well.
    if (auto frame = FileUtils::findSpriteFrame(FileUtils::kUnknownPicture)) {
        return frame;
    }
    // The last resort is made in memory and needs no file.
    return makeRef<SpriteFrame>(makeRef<engine::Texture>(engine::Image(1, 1)));
}

// A nine-slice takes its centre in the coordinates of the texture.
engine::Rect centerInTexture(const SpriteFrame& frame, const engine::Rect& capInsets) {
    // A rotated frame lies turned in its texture, so the two borders change places. With the frame
    // at (100, 40) and insets starting at (8, 3), the centre starts at (108, 43), or at (103, 48)
    // when rotated.
    const engine::Point borders = frame.isRotated() ? engine::Point(capInsets.y, capInsets.x) : capInsets.origin();
    return {frame.getRect().origin() + borders, capInsets.size()};
}

} // namespace

RefPtr<SpriteFrame> FileUtils::findSpriteFrame(std::string_view name) {
    SpriteFrame* frame = atlasFrame(name);
    return frame ? frame : fileFrame(name);
}

RefPtr<engine::Sprite> FileUtils::getAutoSprite(std::string_view name) {
    auto frame = findSpriteFrame(name);
    // The length test leaves at least one character before the new extension. "a/b.png" is tried
    // as "a/b.jrgb"; four characters are cut whatever they are, so this suits a dot and three
    // letters.
    if (!frame && name.size() > kExtensionLength) {
        frame = fileFrame(std::string(name.substr(0, name.size() - kExtensionLength)) + ".jrgb");
    }
    return makeRef<engine::Sprite>(frame ? frame : standInFor(name));
}

RefPtr<engine::NineSlice> FileUtils::getAutoNinePatchSprite(std::string_view name, const engine::Rect& rect,
                                                            const engine::Rect& capInsets) {
    // An atlas frame is used whole; `rect` counts only for a loose file.
    if (SpriteFrame* frame = atlasFrame(name)) {
        return makeRef<engine::NineSlice>(frame, centerInTexture(*frame, capInsets));
    }
    if (auto slice = engine::NineSlice::fromFile(name, rect, capInsets)) {
        return slice;
    }
    const auto standIn = standInFor(name);
    return makeRef<engine::NineSlice>(standIn, centerInTexture(*standIn, capInsets));
}

RefPtr<SpriteFrame> FileUtils::getAutoSpriteFrame(std::string_view name) {
    auto frame = findSpriteFrame(name);
    return frame ? frame : standInFor(name);
}

RefPtr<engine::Texture> FileUtils::getAutoTexture(std::string_view name) {
    // For a picture from an atlas this is the texture of the whole atlas, not just the picture's
    // part.
    return getAutoSpriteFrame(name)->getTexture();
}

RefPtr<SpriteFrame> FileUtils::getSpriteFrame(std::string_view /*folders*/, std::string_view name) {
    SpriteFrame* frame = atlasFrame(name);
    // An atlas frame that is itself called "0.png" comes first, and the blank picture is sought in
    // the atlases only.
    if (!frame && name == kBlankName) {
        frame = atlasFrame(kBlankPicture);
    }
    return frame ? frame : standInFor(name);
}
