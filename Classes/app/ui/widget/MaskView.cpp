/*
 * Draws a mask and then a picture into a texture, and shows the result as a sprite that the view
 * measures itself around. Both paths are kept because render starts from them each time, in
 * setImage and on every return to the foreground.
 */
#include "app/ui/widget/MaskView.h"

#include "app/DisplayManager.h"
#include "engine/core/Notifications.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "util/FileUtils.h"

namespace {

void stamp(engine::RenderTexture& texture, engine::Sprite& sprite, engine::BlendFunc blend) {
    // Centred at half its own size, a sprite has its bottom-left corner at the origin, whatever
    // its size: one of 60 by 40 goes to (30, 20).
    sprite.setPosition(sprite.getContentSize().center());
    sprite.setBlendFunc(blend);
    texture.draw(sprite);
}

} // namespace

void MaskView::setImage(std::string_view imagePath, std::string_view maskPath) {
    m_imagePath = imagePath;
    m_maskPath = maskPath;
    // One subscription serves all later calls, since render reads the current paths from the
    // fields.
    if (!m_foreground)
        m_foreground = engine::observeNotification(engine::kEventComeToForeground, [this] { render(); });
    render();
}

void MaskView::render() {
    if (m_result)
        m_result->removeFromParent();

    const engine::RefPtr<engine::Sprite> mask = FileUtils::getAutoSprite(m_maskPath);
    m_texture = engine::makeRef<engine::RenderTexture>(mask->getContentSize());
    // The mask has to go first: it replaces what the texture holds, and the picture is then
    // blended against it.
    stamp(*m_texture, *mask, engine::kBlendReplace);
    stamp(*m_texture, *FileUtils::getAutoSprite(m_imagePath), engine::kBlendMasked);

    m_result = engine::Sprite::fromTexture(m_texture->getTexture());
    // GL stores a rendered texture from the bottom row up, so it would otherwise appear upside
    // down.
    m_result->setFlippedY(true);
    m_result->setScale(DisplayManager::getInstance()->getImageScale());
    getNode()->addChild(m_result);
    requestLayout(true);
}

void MaskView::onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) {
    const engine::Size size = m_result ? m_result->getContentSize() * m_result->getScale() : engine::Size();
    measureAround(size, widthMode, width, heightMode, height);
}

void MaskView::onLayout(float /*x*/, float /*y*/, float width, float height) {
    if (m_result)
        m_result->setPosition(width / 2, height / 2);
}
