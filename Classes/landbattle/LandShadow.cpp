#include "landbattle/LandShadow.h"

#include "engine/core/Immortal.h"
#include "engine/scene/Director.h"
#include "landbattle/entity/LandHero.h"
#include "landbattle/entity/LandItem.h"
#include "landbattle/entity/LandMonster.h"
#include "util/FileUtils.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace engine;

namespace {

constexpr const char* kShadowPicture = "qmgui/battle/blob_shadow.png";
constexpr const char* kBossHaloPicture = "qmgui/battle/blob_boss_halo.png";
constexpr const char* kHeroRingPicture = "qmgui/battle/lightring.png";
constexpr int kMarkZ = 1;

// Where a figure's feet are in its frames.
constexpr float kFeetY = 24;
// At this height the shadow would have shrunk to nothing.
constexpr float kVanishingHeight = 1280;
constexpr float kSmallestScale = 0.1f;

constexpr Point kDropAnchor{0.5f, 0.75f};
constexpr float kDropScale = 0.75f;

constexpr float kRingFlattening = 0.3f;
constexpr float kRingDegreesPerSecond = 300;
constexpr float kFullTurn = 360;

} // namespace

LandShadow::LandShadow() : Sprite(FileUtils::getAutoSpriteFrame(kShadowPicture)) {
    ShadowMgr::getInstance()->addShadow(this);
}

LandShadow::~LandShadow() {
    ShadowMgr::getInstance()->removeShadow(this);
}

void LandShadow::setTarget(BattleEntity* target) {
    m_target = target;
    if (const auto* monster = dynamic_cast<LandMonster*>(target); monster && monster->isBoss()) {
        const auto halo = FileUtils::getAutoSprite(kBossHaloPicture);
        halo->setPosition(getAnchorPointInPoints());
        addChild(halo, kMarkZ);
    } else if (dynamic_cast<LandItem*>(target)) {
        setAnchorPoint(kDropAnchor);
        setScale(kDropScale);
        m_height = target->getHeight();
    } else if (dynamic_cast<LandHero*>(target) && !m_ring) {
        addHeroRing();
    }
}

// The ring turns inside a flattened holder, so that it seems to lie on the ground.
void LandShadow::addHeroRing() {
    const auto holder = makeRef<Node>();
    holder->setPosition(getAnchorPointInPoints());
    holder->setScaleY(kRingFlattening);
    const auto ring = FileUtils::getAutoSprite(kHeroRingPicture);
    m_ring = ring.get();
    holder->addChild(ring);
    addChild(holder, kMarkZ);
}

void LandShadow::updatePosition() {
    if (!m_target) {
        return;
    }
    const float height = m_target->getHeight();
    // The feet stand kFeetY above the bottom of a figure's frame, whatever its scale, so only the height is divided:
    // dividing the whole by the scale would sink a boss's shadow below its feet, and lift a small figure's.
    setPosition(m_target->getAnchorPointInPoints().x, kFeetY - height / m_target->getBodyScale());
    if (std::exchange(m_height, height) != height) {
        setScale(std::max(1 - height / kVanishingHeight, kSmallestScale));
    }
    if (m_ring) {
        const float turn = kRingDegreesPerSecond * Director::instance().getDeltaTime();
        m_ring->setRotation(std::fmod(m_ring->getRotation() + turn, kFullTurn));
    }
}

ShadowMgr* ShadowMgr::getInstance() {
    static Immortal<ShadowMgr> instance;
    return &*instance;
}

void ShadowMgr::addShadow(LandShadow* shadow) {
    m_shadows.push_back(shadow);
}

void ShadowMgr::removeShadow(LandShadow* shadow) {
    std::erase(m_shadows, shadow);
}

void ShadowMgr::correctShadow() {
    for (LandShadow* shadow : m_shadows) {
        shadow->updatePosition();
    }
}
