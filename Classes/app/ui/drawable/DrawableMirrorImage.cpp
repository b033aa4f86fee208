/*
 * Shows a picture and its reflection side by side while loading only one half. The node's content
 * size stays that of the half, so the drawable doubles the width when it reports its size and
 * halves it when it is given a box.
 */
#include "app/ui/drawable/DrawableMirrorImage.h"

#include "app/DisplayManager.h"
#include "app/ui/utils/Pictures.h"
#include "engine/scene/Sprite.h"
#include "util/FileUtils.h"

namespace {

/// Draws its picture a second time, reflected in its right edge.
class MirroredSprite : public engine::Sprite {
public:
    using Sprite::Sprite;

    void draw(engine::Renderer& renderer, const engine::Transform& toWorld) override {
        // Maps x to 2 * width - x: at a width of 100, x = 30 lands on 170, and the right edge
        // stays at 100, where the halves meet.
        const engine::Transform reflection =
            engine::Transform::translation({2 * getContentSize().width, 0}) * engine::Transform::scaling(-1, 1);
        Sprite::draw(renderer, toWorld);
        Sprite::draw(renderer, toWorld * reflection);
    }
};

} // namespace

DrawableMirrorImage::DrawableMirrorImage(GameContext* context, std::string_view path) : DrawableBaseImage(context) {
    setImage(path);
}

void DrawableMirrorImage::setImage(std::string_view path) {
    // Only the frame of the loaded sprite is kept, because the drawing needs a MirroredSprite.
    setPicture(engine::makeRef<MirroredSprite>(FileUtils::getAutoSprite(path)->getFrame()));
}

engine::Size DrawableMirrorImage::getDrawableSize() const {
    const engine::Size half = getNode() ? getNode()->getContentSize() * displayScale() : engine::Size();
    return {2 * half.width, half.height};
}

void DrawableMirrorImage::onSizeChanged(engine::Size size) {
    if (getNode())
        stretchTo(*getNode(), {size.width / 2, size.height});
}
