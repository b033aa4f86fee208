/*
 * Moves a band of light over a sprite by advancing one texture coordinate and handing it to the
 * scan program. Setting the images measures picture and mask, `startScan` arms the movement, and
 * drawing both advances it and sends the uniforms. The frame and the mask must be in place before
 * they are measured, since the path of the sweep depends on both sizes.
 */
#include "app/ui/utils/LightScanSprite.h"

#include "app/ui/utils/ShaderUtils.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/Director.h"
#include "util/FileUtils.h"

namespace {

// The first value of "u_params".
constexpr float kStill = 0;
constexpr float kAlongU = 2;
constexpr float kAlongV = -2;

} // namespace

LightScanSprite::LightScanSprite() {
    updateShader();
}

LightScanSprite::LightScanSprite(std::string_view image, std::string_view mask) {
    initWithMask(image, mask);
}

void LightScanSprite::initWithMask(std::string_view image, std::string_view mask) {
    setFrame(FileUtils::getAutoSpriteFrame(image));
    m_mask = FileUtils::getAutoSprite(mask);
    initParams();
    updateShader();
}

void LightScanSprite::initParams() {
    const engine::Rect rect = getTextureRect();
    const engine::Size texture = getTexture()->getSize();
    const engine::Size mask = m_mask->getContentSize();
    const float widthRatio = getContentSize().width / mask.width;
    const float heightRatio = getContentSize().height / mask.height;

    // A rotated frame's width runs down its texture.
    const bool rotated = isTextureRectRotated();
    // A 100 by 40 frame stored rotated covers 40 by 100 texels, so its sweep runs along V; in a
    // texture 400 high it spans 0.25 of that axis.
    const engine::Size stored = rotated ? engine::Size(rect.height, rect.width) : rect.size();
    m_u = {rect.x / texture.width, (rect.x + stored.width) / texture.width, rotated ? heightRatio : widthRatio};
    m_v = {rect.y / texture.height, (rect.y + stored.height) / texture.height, rotated ? widthRatio : heightRatio};
    // The band starts one mask width outside the picture: with a span from 0.25 to 0.5 and a ratio
    // of 2, the sweep runs from 0.125 to 0.625.
    m_position = sweptSpan().getStartPos();
    m_scanning = false;
}

void LightScanSprite::updateShader() {
    setProgram(ShaderUtils::getInstance()->getShader(ShaderUtils::kScanLight));
}

void LightScanSprite::startScan(float speed) {
    m_speed = speed;
    m_scanning = static_cast<bool>(m_mask);
}

void LightScanSprite::reset() {
    m_scanning = false;
    m_reverse = false;
    m_speed = 0;
    m_wait = 0;
    if (m_mask)
        m_position = sweptSpan().getStartPos();
}

void LightScanSprite::updateMaskMove(float dt) {
    if (!m_scanning)
        return;
    // The frame that uses up the pause does not move the band; the sweep goes on with the next
    // one.
    if (m_wait > 0) {
        m_wait -= dt;
        return;
    }
    const Span& span = sweptSpan();
    m_position += (m_reverse ? -m_speed : m_speed) * dt;
    if (m_reverse ? m_position < span.getStartPos() : m_position > span.getEndPos()) {
        m_position = m_reverse ? span.getEndPos() : span.getStartPos();
        m_wait = m_interval;
    }
}

void LightScanSprite::draw(engine::Renderer& renderer, const engine::Transform& toWorld) {
    if (!m_mask)
        return;
    updateMaskMove(engine::Director::instance().getDeltaTime());

    const bool rotated = isTextureRectRotated();
    const float axis = rotated ? kAlongV : kAlongU;
    engine::ShaderProgram& program = *ShaderUtils::getInstance()->getShader(ShaderUtils::kScanLight);
    // Sprites share this program, so each has to send its own values right before it draws, or it
    // would show those of the one drawn before.
    program.setUniformTexture(program.getUniformLocation("u_mask"), m_mask->getTexture());
    program.setUniform(program.getUniformLocation("u_params"),
                       {m_scanning ? axis : kStill, m_position, m_u.ratio, m_v.ratio});
    program.setUniform(program.getUniformLocation("u_minmax"), {m_u.min, m_u.max, m_v.min, m_v.max});
    program.setUniform(program.getUniformLocation("u_info"), {rotated ? 1.0f : -1.0f, 0, 0, 0});
    Sprite::draw(renderer, toWorld);
}
