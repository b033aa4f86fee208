#include "app/ui/custom/GrayImageView.h"

#include "app/DisplayManager.h"
#include "app/ui/base/Attributes.h"
#include "app/ui/base/XmlParams.h"
#include "app/ui/utils/Pictures.h"
#include "app/ui/utils/ShaderUtils.h"
#include "engine/core/Immortal.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "util/FileUtils.h"

#include <functional>
#include <map>
#include <string>

class GrayImageView::CacheMgr {
public:
    engine::Texture* get(std::string_view path) {
        auto entry = m_textures.find(path);
        if (entry == m_textures.end())
            entry = m_textures.emplace(path, createGrayTexture(path)).first;
        return entry->second.get();
    }

private:
    static engine::RefPtr<engine::Texture> createGrayTexture(std::string_view path) {
        const auto picture = FileUtils::getAutoSprite(path);
        picture->setPosition(picture->getContentSize().center());
        picture->setProgram(ShaderUtils::getInstance()->getShader(ShaderUtils::kGray));
        picture->setBlendFunc(engine::kBlendReplace);
        // A render texture comes out upside down.
        picture->setFlippedY(true);

        engine::RenderTexture target(picture->getContentSize());
        target.draw(*picture);
        return target.getTexture();
    }

    std::map<std::string, engine::RefPtr<engine::Texture>, std::less<>> m_textures;
};

GrayImageView::GrayImageView(GameContext* context) : View(context) {}

GrayImageView::GrayImageView(GameContext* context, const Attributes& attrs) : View(context, attrs) {
    if (const std::string* path = attrs.find(XmlParams::kImage))
        setImage(*path);
}

engine::RefPtr<engine::Sprite> GrayImageView::createGraySprite(std::string_view path) {
    // The textures cannot be freed at exit, when the GL context has gone.
    static engine::Immortal<CacheMgr> cache;
    return engine::Sprite::fromTexture(cache->get(path));
}

void GrayImageView::setImage(std::string_view path) {
    if (m_sprite)
        m_sprite->removeFromParent();
    m_sprite = createGraySprite(path);
    m_sprite->setAnchorPoint(engine::kAnchorBottomLeft);
    stretchTo(*m_sprite, {getWidth(), getHeight()});
    getNode()->addChild(m_sprite);
    requestLayout(true);
}

void GrayImageView::onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) {
    measureAround(m_sprite ? m_sprite->getContentSize() * displayScale() : engine::Size(), widthMode, width, heightMode,
                  height);
}

void GrayImageView::onLayout(float, float, float width, float height) {
    if (m_sprite)
        stretchTo(*m_sprite, {width, height});
}
