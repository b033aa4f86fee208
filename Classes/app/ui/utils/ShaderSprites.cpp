/*
 * Gives sprites a shared fragment program when they are made and, for the colour shift and the
 * blur, sends their settings just before each draw. A program holds one set of values for all its
 * sprites, so a sprite that relied on an earlier draw could get another's settings. Programs that
 * are not loaded yet are added on the way.
 */
#include "app/ui/utils/ShaderSprites.h"

#include "app/ui/utils/ShaderUtils.h"
#include "engine/render/ShaderProgram.h"
#include "util/FileUtils.h"

#include <array>
#include <utility>

namespace {

// Adding first makes the result non-null, even for a file that cannot be read.
engine::ShaderProgram* programOf(std::string_view file) {
    ShaderUtils::getInstance()->addFragShader(file);
    return ShaderUtils::getInstance()->getShader(file);
}

} // namespace

ColorSprite::ColorSprite(engine::RefPtr<engine::SpriteFrame> frame) : Sprite(std::move(frame)) {
    setProgram(programOf(ShaderUtils::kColor));
}

void HSVShift::sendUniform() const {
    static engine::ShaderProgram* const program = programOf(ShaderUtils::kHsv);
    static const int delta = program->getUniformLocation("u_delta");
    const bool shifts = hue != 0 || saturation != 0 || value != 0;
    // The fourth number says whether there is any shift: a hue of 0.5 alone sends 0.5, 0, 0, 1,
    // while three zeros are followed by -1.
    program->setUniform(delta, {hue, saturation, value, shifts ? 1.0f : -1.0f});
}

HSVSprite::HSVSprite(engine::RefPtr<engine::SpriteFrame> frame) : Sprite(std::move(frame)) {
    updateShader();
}

void HSVSprite::updateShader() {
    setProgram(programOf(ShaderUtils::kHsv));
}

void HSVSprite::draw(engine::Renderer& renderer, const engine::Transform& toWorld) {
    m_shift.sendUniform();
    Sprite::draw(renderer, toWorld);
}

BlurSprite::BlurSprite(std::string_view image) : Sprite(FileUtils::getAutoSpriteFrame(image)) {
    setProgram(programOf(ShaderUtils::kBlur));
}

void BlurSprite::draw(engine::Renderer& renderer, const engine::Transform& toWorld) {
    engine::ShaderProgram* program = programOf(ShaderUtils::kBlur);
    const engine::Size texture = getTexture()->getSize();
    // Turns pixels into texture coordinates: a blur of 2 in a 256 by 128 texture sends 1/128 and
    // 1/64.
    program->setUniform(program->getUniformLocation("blurSize"), m_blurSize / texture.width,
                        m_blurSize / texture.height);
    program->setUniform(program->getUniformLocation("substract"), std::array<float, 4>{});
    Sprite::draw(renderer, toWorld);
}

OuterBloomSprite::OuterBloomSprite(std::string_view image) : Sprite(FileUtils::getAutoSpriteFrame(image)) {
    setProgram(programOf(ShaderUtils::kOuterBloom));
}
