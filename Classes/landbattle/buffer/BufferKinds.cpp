/*
 * Draws the built-in buffs. Some change the owner's own colour or opacity and put it back in stop,
 * the rigid one hangs an outline under the owner as children, and the tail leaves pictures beside
 * it in its parent. Their doUpdate methods run on timers of their own, apart from the buff's
 * remaining time.
 */
#include "landbattle/buffer/BufferKinds.h"

#include "app/ui/utils/ShaderSprites.h"
#include "engine/action/Actions.h"
#include "landbattle/entity/LandEntity.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr std::uint8_t kInvincibleOpacity = 180;

constexpr float kPulsePeriod = 0.5f;

constexpr int kOutlineCopies = 8;
constexpr float kOutlineWidth = 2;
constexpr int kOutlineZ = -1;
constexpr engine::Color3B kOutlineGold{255, 204, 36};
constexpr float kPopScale = 1.3f;
constexpr float kPopStep = 0.1f;
constexpr float kBlinkInterval = 0.5f;

constexpr float kImageInterval = 0.1f;
constexpr float kImageLife = 0.5f;
constexpr std::uint8_t kImageOpacity = 220;
constexpr engine::Color3B kImageColor{80, 80, 255};

engine::Point outlineOffset(int index) {
    // Index 0 gives (0, 2) and index 2, a quarter turn on, gives (2, 0).
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(index) / kOutlineCopies;
    return engine::Point(std::sin(angle), std::cos(angle)) * kOutlineWidth;
}

void copyPose(const engine::Sprite& from, engine::Sprite& to) {
    to.setFrame(from.getFrame());
    to.setAnchorPoint(from.getAnchorPoint());
    to.setFlippedX(from.isFlippedX());
}

} // namespace

void BufferInvincible::start() {
    getOwner()->setOpacity(kInvincibleOpacity);
}

void BufferInvincible::stop() {
    // Sets full opacity, whatever the owner had before start.
    getOwner()->setOpacity(engine::kOpaque);
}

void BufferPerpareRigid::stop() {
    getOwner()->setColor(engine::kWhite);
}

void BufferPerpareRigid::doUpdate(float dt) {
    m_timer += dt;
    if (m_timer > kPulsePeriod) {
        m_timer = 0;
    }
    // Goes from 1 to 0 and back within a period: 1 at 0 s, 0.5 at 0.125 s, 0 at 0.25 s and 1 again
    // at 0.5 s. The reset above keeps it from passing 1, which would overflow the colour byte.
    const float whiteness = std::abs(2 * m_timer / kPulsePeriod - 1);
    const auto rest = static_cast<std::uint8_t>(whiteness * engine::kWhite.g);
    getOwner()->setColor({engine::kRed.r, rest, rest});
}

void BufferRigid::start() {
    m_root = engine::makeRef<engine::Node>();
    for (int i = 0; i < kOutlineCopies; ++i) {
        const auto& copy = m_outline.emplace_back(engine::makeRef<ColorSprite>());
        copy->setColor(kOutlineGold);
        copy->setPosition(outlineOffset(i));
        m_root->addChild(copy);
    }
    // Being a child of the owner, the outline moves along with it, and the negative order puts it
    // behind the owner's other children.
    getOwner()->addChild(m_root, kOutlineZ);
    followOwner();
    if (m_displayType == Type::Scale) {
        m_root->runAction(engine::sequence(engine::scaleTo(kPopStep, kPopScale), engine::delay(kPopStep),
                                           engine::scaleTo(kPopStep, 1)));
    }
}

void BufferRigid::stop() {
    m_root->removeFromParent();
}

void BufferRigid::doUpdate(float dt) {
    // The first copy stands for all, since followOwner gives them the same pose. It exists only
    // after start.
    const engine::Sprite& shown = *m_outline.front();
    if (shown.getFrame() != getOwner()->getFrame() || shown.isFlippedX() != getOwner()->isFlippedX()) {
        followOwner();
    }
    if (m_displayType == Type::Blink) {
        blink(dt);
    }
}

void BufferRigid::followOwner() {
    // The copies share the owner's anchor, so placing the root on that point makes them cover its
    // picture but for their offsets.
    m_root->setPosition(getOwner()->getAnchorPointInPoints());
    for (const auto& copy : m_outline) {
        copyPose(*getOwner(), *copy);
        // Opacity is taken over only here, thus at the start and when the frame or the flip
        // changes.
        copy->setOpacity(getOwner()->getOpacity());
    }
}

void BufferRigid::blink(float dt) {
    m_timer += dt;
    if (m_timer < kBlinkInterval) {
        return;
    }
    m_timer = 0;
    m_red = !m_red;
    for (const auto& copy : m_outline) {
        copy->setColor(m_red ? engine::kRed : kOutlineGold);
    }
}

// There is no stop to clear them, so the pictures vanish with the buff, even those that are still
// fading.
BufferTail::~BufferTail() {
    for (const AfterImage& image : m_images) {
        image.sprite->removeFromParent();
    }
}

void BufferTail::doUpdate(float dt) {
    ageImages(dt);
    m_timer += dt;
    if (m_timer >= kImageInterval) {
        m_timer = 0;
        addImage();
    }
}

void BufferTail::ageImages(float dt) {
    for (AfterImage& image : m_images) {
        image.life -= dt;
        if (image.life > 0) {
            // With 0.25 s of its 0.5 s left, a picture has an opacity of 110.
            image.sprite->setOpacity(static_cast<std::uint8_t>(image.life / kImageLife * kImageOpacity));
        } else {
            image.sprite->removeFromParent();
        }
    }
    // Erased in a second pass, as erasing within the loop above would upset its iteration.
    std::erase_if(m_images, [](const AfterImage& image) { return image.life <= 0; });
}

void BufferTail::addImage() {
    const LandEntity& owner = *getOwner();
    // The timer has been reset already, so the next try comes a full interval later.
    if (!owner.getParent() || !owner.getDisplayFrame()) {
        return;
    }
    const auto sprite = engine::makeRef<engine::Sprite>();
    copyPose(owner, *sprite);
    sprite->setOpacity(kImageOpacity);
    sprite->setColor(kImageColor);
    sprite->setScale(owner.getScale());
    sprite->setPosition(owner.getPosition() + engine::Point(0, owner.getHeight()));
    // Added to the owner's parent, so that it stays behind when the owner moves on, and drawn one
    // step below it.
    owner.getParent()->addChild(sprite, owner.getZOrder() - 1);
    m_images.push_back({sprite, kImageLife});
}
