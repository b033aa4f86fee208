/*
 * Shows one sprite stretched to its box, and lets DrawableManager reuse images that are no longer
 * shown. Both setImage() forms end in setSprite(), which stores the path as the pool's key along
 * with the picture. When the pool hands an image out again, onRecycled() resets its look but the
 * picture stays, since it was chosen by that key.
 */
#include "app/ui/drawable/DrawableImage.h"

#include "app/DisplayManager.h"
#include "app/ui/drawable/DrawableManager.h"
#include "app/ui/utils/Pictures.h"
#include "app/ui/utils/ShaderSprites.h"
#include "util/FileUtils.h"

#include <utility>

namespace {
constexpr std::string_view kReadySpritePath = "unknown";
}

DrawableImage* DrawableImage::create(GameContext* context, std::string_view path) {
    return DrawableManager::getInstance()->getDrawable<DrawableImage>(context, DrawableManager::DrawableID::Image,
                                                                      path);
}

DrawableImage* DrawableImage::create(GameContext* context) {
    return DrawableManager::getInstance()->getDrawable<DrawableImage>(context, DrawableManager::DrawableID::Image);
}

DrawableImage::DrawableImage(GameContext* context) : DrawableBaseImage(context) {}

DrawableImage::DrawableImage(GameContext* context, std::string_view path) : DrawableImage(context) {
    DrawableImage::setImage(path);
}

void DrawableImage::setImage(std::string_view path) {
    setSprite(FileUtils::getAutoSprite(path), path);
}

void DrawableImage::setImage(engine::RefPtr<engine::Sprite> sprite) {
    setSprite(std::move(sprite), kReadySpritePath);
}

void DrawableImage::setSprite(engine::RefPtr<engine::Sprite> sprite, std::string_view path) {
    setKey(path);
    setPicture(std::move(sprite));
}

// The cast holds because setSprite() accepts nothing but sprites. Without a picture the result is
// null.
engine::Sprite* DrawableImage::getSprite() const {
    return static_cast<engine::Sprite*>(getNode());
}

void DrawableImage::setFlip(bool horizontal, bool vertical) {
    if (engine::Sprite* sprite = getSprite()) {
        sprite->setFlippedX(horizontal);
        sprite->setFlippedY(vertical);
    }
}

// A 100 x 40 picture at a display scale of 0.5 and a size factor of 2 asks for 100 x 40 again.
// Without a picture the size is zero.
engine::Size DrawableImage::getDrawableSize() const {
    return getNode() ? getNode()->getContentSize() * (displayScale() * m_sizeFactor) : engine::Size();
}

void DrawableImage::onSizeChanged(engine::Size size) {
    if (getNode())
        stretchTo(*getNode(), size);
}

// An image without a picture counts as used, so it is not recycled before it has one. After that,
// having a parent is what keeps it.
bool DrawableImage::isUsed() const {
    return !getNode() || getRootNode()->getParent();
}

void DrawableImage::onRecycled() {
    resetLook();
    setFlip(false, false);
    m_sizeFactor = 1;
}

DrawableHSVImage* DrawableHSVImage::create(GameContext* context, std::string_view path) {
    DrawableHSVImage* image = create(context);
    image->setImage(path);
    return image;
}

// Made with new, because the Image pool could return a plain DrawableImage that has the same path.
DrawableHSVImage* DrawableHSVImage::create(GameContext* context) {
    return new DrawableHSVImage(context);
}

void DrawableHSVImage::setImage(std::string_view path) {
    setSprite(engine::makeRef<HSVSprite>(FileUtils::getAutoSpriteFrame(path)), path);
}
