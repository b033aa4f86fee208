/*
 * Three decorations for a view: an additively blended picture that stretches, a particle emitter,
 * and a picture repeated as tiles. The glow and the tiles put a new node under the root whenever
 * their image is set and follow the view's size, the one by scaling its sprite, the other by
 * laying its tiles anew. The emitter is loaded once and does not react to the size.
 */
#include "app/ui/drawable/DrawableDecorations.h"

#include "app/DisplayManager.h"
#include "app/ui/utils/Pictures.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatch.h"
#include "util/FileUtils.h"

DrawableGlowImage::DrawableGlowImage(GameContext* context, std::string_view path) : Drawable(context) {
    setImage(path);
}

void DrawableGlowImage::setImage(std::string_view path) {
    // Takes the previous sprite off the root, so that a second call replaces the picture and does
    // not add to it.
    getRootNode()->removeAllChildren();
    m_sprite = FileUtils::getAutoSprite(path);
    m_sprite->setAnchorPoint(engine::kAnchorBottomLeft);
    m_sprite->setBlendFunc(engine::kBlendAdditive);
    getRootNode()->addChild(m_sprite);
}

engine::Size DrawableGlowImage::getDrawableSize() const {
    return m_sprite->getContentSize() * displayScale();
}

void DrawableGlowImage::onSizeChanged(engine::Size size) {
    stretchTo(*m_sprite, size);
}

DrawableParticle::DrawableParticle(GameContext* context, std::string_view file, engine::Size size)
    : Drawable(context), m_size(size) {
    // If no emitter can be made from the file, the drawable stays empty but still has the size it
    // was given.
    if (auto emitter = engine::ParticleSystem::fromFile(file)) {
        emitter->setPositionType(engine::ParticleSystem::PositionType::Free);
        getRootNode()->addChild(emitter);
    }
}

DrawableRepeatImage::DrawableRepeatImage(GameContext* context, std::string_view path) : Drawable(context) {
    setImage(path);
}

void DrawableRepeatImage::setImage(std::string_view path) {
    const auto frame = FileUtils::getAutoSpriteFrame(path);
    m_tileSize = frame->getSize();
    m_batch = engine::makeRef<engine::SpriteBatch>(frame);
    getRootNode()->removeAllChildren();
    getRootNode()->addChild(m_batch);
    // Starts with a single tile, so that there is a natural size before the view sets one.
    repeatImage(m_tileSize);
}

engine::Size DrawableRepeatImage::getDrawableSize() const {
    return m_tiledSize * displayScale();
}

void DrawableRepeatImage::onSizeChanged(engine::Size size) {
    // Laying the tiles again recreates every sprite, so an unchanged size is skipped.
    if (size != m_tiledSize)
        repeatImage(size);
}

void DrawableRepeatImage::repeatImage(engine::Size size) {
    m_tiledSize = size;
    m_batch->removeAllChildren();
    // An empty frame would mean dividing by zero below.
    if (m_tileSize.isEmpty())
        return;
    // Only whole tiles are laid, from the bottom-left corner. A size of 100 x 70 with tiles of 32
    // x 32 gives 3 columns and 2 rows, which cover 96 x 64 and leave the rest at the right and top
    // bare. A size smaller than one tile shows nothing.
    const int columns = static_cast<int>(size.width / m_tileSize.width);
    const int rows = static_cast<int>(size.height / m_tileSize.height);
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            engine::Sprite* tile = m_batch->addSprite();
            tile->setAnchorPoint(engine::kAnchorBottomLeft);
            tile->setPosition(static_cast<float>(column) * m_tileSize.width,
                              static_cast<float>(row) * m_tileSize.height);
        }
    }
}
