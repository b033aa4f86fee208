/*
 * Fits a nine-slice picture to its box, stretching it when the box is large and squeezing it whole
 * when the box is smaller than its natural size. setImage() records that natural size, which every
 * later layout compares with the box.
 */
#include "app/ui/drawable/DrawableNinePatch.h"

#include "app/DisplayManager.h"
#include "app/ui/drawable/NinePatchParams.h"
#include "engine/scene/NineSlice.h"
#include "util/FileUtils.h"

#include <algorithm>
#include <utility>

namespace {

// A target of 50 for a natural 100 gives 0.5. Dividing only when natural is larger also avoids 0 /
// 0.
float squeeze(float target, float natural) {
    return natural > target ? target / natural : 1;
}

} // namespace

DrawableNinePatch::DrawableNinePatch(GameContext* context, std::string_view path) : DrawableBaseImage(context) {
    setImage(path, NinePatchParams::getInstance()->getParamsByPath(path));
}

void DrawableNinePatch::setImage(std::string_view path, const engine::Rect& rect, const engine::Rect& insets) {
    auto picture = FileUtils::getAutoNinePatchSprite(path, rect, insets);
    m_naturalSize = picture->getContentSize();
    setPicture(std::move(picture));
}

void DrawableNinePatch::setImage(std::string_view path, const engine::Rect& insets) {
    setImage(path, {}, insets);
}

void DrawableNinePatch::runAction(engine::ActionPtr action) {
    if (getNode())
        getNode()->runAction(std::move(action));
}

engine::Size DrawableNinePatch::getDrawableSize() const {
    return m_naturalSize * displayScale();
}

void DrawableNinePatch::onSizeChanged(engine::Size size) {
    engine::Node* picture = getNode();
    if (!picture)
        return;
    picture->setVisible(!size.isEmpty());

    // Borders shrink on a small screen, but never grow.
    const float borderScale = std::min(displayScale(), 1.0f);
    const engine::Size target = size / borderScale;
    picture->setScale(borderScale);
    // The content never goes below the natural size; the root's scale makes up the rest. At a
    // border scale of 1, a natural 40 x 40 in a 20 x 60 box gets 40 x 60 content and a root scale
    // of (0.5, 1).
    picture->setContentSize(
        {std::max(target.width, m_naturalSize.width), std::max(target.height, m_naturalSize.height)});
    getRootNode()->setScale(squeeze(target.width, m_naturalSize.width), squeeze(target.height, m_naturalSize.height));
}
