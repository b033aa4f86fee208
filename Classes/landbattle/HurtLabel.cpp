/*
 * Shows the outcome of a blow, or something gained, as a number, a picture or both, which pops up
 * at an entity, rises and fades. reset takes the font and picture for the type from a table and
 * lays them out, and doAction then places the label and starts its movement. reset has to come
 * first, as doAction works with the type and parts it set. age counts down the lifetime that
 * doAction worked out, and a label can go through the same round again.
 */
#include "landbattle/HurtLabel.h"

#include "app/GameConfig.h"
#include "battle/BattleEntity.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/text/BitmapLabel.h"
#include "util/FileUtils.h"
#include "util/Random.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

using engine::Point;
using engine::Size;

namespace {

struct Look {
    std::string_view font;    // Empty for no number.
    std::string_view picture; // Empty for none.
    bool critical = false;
};

// In the order of HurtLabelType.
constexpr auto kLooks = std::to_array<Look>({
    {"battles/hero/yellow.fnt", ""},
    {"battles/hero/red.fnt", "qmgui/battle/hero/Critical.png", true},
    {"", "qmgui/battle/hero/Miss.png"},
    {"battles/monster/white.fnt", ""},
    {"battles/monster/white.fnt", "qmgui/battle/monster/Critical.png", true},
    {"", "qmgui/battle/monster/Miss.png"},
    {"battles/team/gray.fnt", ""},
    {"battles/team/gray.fnt", "qmgui/battle/team/Critical.png", true},
    {"", "qmgui/battle/team/Miss.png"},
    {"battles/hp/hp.fnt", "qmgui/battle/hp/hp.png"},
    {"battles/sp/sp.fnt", "qmgui/battle/sp/sp.png"},
    {"battles/hp/hp.fnt", "qmgui/icon/02.png"},
    {"battles/sp/sp.fnt", "qmgui/icon/01.png"},
});
// The types count from 1 and Diamonds is the last, so its value equals the number of rows. This
// catches a type added without its row, but not rows in the wrong order.
static_assert(kLooks.size() == static_cast<std::size_t>(HurtLabelType::Diamonds));

// Where a label starts, as a share of the entity's height.
constexpr float kBlowRise = 1.2f;
constexpr float kHpRise = 0.6f;
// Lower than the HP label, so that the two do not cover each other when both are restored at once.
constexpr float kMpRise = 0.4f;
constexpr float kHighestBlow = 250;

// Type 1 reads row 0. A value of 0 has no row and must not be passed.
const Look& lookOf(HurtLabelType type) {
    return kLooks[static_cast<std::size_t>(type) - 1];
}

// The upper end is left out: a reach of 10 gives whole numbers from -10 to 9.
float jitter(int reach) {
    return static_cast<float>(randomBetween(-reach, reach - 1));
}

// The upper bound is left out here too: 80 and 120 give a scale from 0.80 to 1.19.
float randomScale(int lowPercent, int highPercent) {
    return static_cast<float>(randomBetween(lowPercent, highPercent - 1)) / 100;
}

} // namespace

engine::RefPtr<HurtLabel> HurtLabel::create(HurtLabelType type, const std::string& text) {
    auto label = engine::makeRef<HurtLabel>();
    label->reset(type, text);
    return label;
}

HurtLabel::HurtLabel() : m_picture(engine::makeRef<engine::Sprite>()) {
    setAnchorPoint(engine::kAnchorCenter);
    addChild(m_picture);
}

void HurtLabel::reset(HurtLabelType type, const std::string& text) {
    m_type = type;
    const Look& look = lookOf(type);
    m_picture->setFrame(look.picture.empty() ? nullptr : FileUtils::findSpriteFrame(look.picture));
    // Clears the member before the old number is removed. A look without a font then leaves it
    // null, which is how getText, placePictureBesideNumber and setFadeOut know that there is no
    // number.
    removeChild(std::exchange(m_number, nullptr).get());
    if (!look.font.empty()) {
        m_number = engine::makeRef<engine::BitmapLabel>(text, look.font);
        addChild(m_number);
    }
    // A critical look must have a font, since stackPictureOverNumber uses the number without a
    // check.
    if (look.critical)
        stackPictureOverNumber();
    else
        placePictureBesideNumber();
}

std::string HurtLabel::getText() const {
    return m_number ? m_number->getText() : std::string();
}

// Both parts are placed by their centres. A 60x20 picture over a 40x30 number puts the number at
// (30, 15), the picture at (30, 40) and makes the label 60x50.
void HurtLabel::stackPictureOverNumber() {
    const Size picture = m_picture->getContentSize();
    const Size number = m_number->getContentSize();
    const float width = std::max(picture.width, number.width);
    m_number->setPosition(width / 2, number.height / 2);
    m_picture->setPosition(width / 2, number.height + picture.height / 2);
    setContentSize({width, picture.height + number.height});
}

// Either of the two may be missing.
void HurtLabel::placePictureBesideNumber() {
    const Size picture = m_picture->getContentSize();
    const Size number = m_number ? m_number->getContentSize() : Size();
    const float height = std::max(picture.height, number.height);
    m_picture->setPosition(picture.width / 2, height / 2);
    if (m_number)
        m_number->setPosition(picture.width + number.width / 2, height / 2);
    // A 20x20 picture beside a 40x30 number gives 60x30, with the centres at (10, 15) and (40,
    // 15).
    setContentSize({picture.width + number.width, height});
}

void HurtLabel::doAction(const BattleEntity& entity) {
    const HurtConfig& config = lookOf(m_type).critical ? GameConfig::CritHurtConfig : GameConfig::NormalHurtConfig;
    setPosition(startPosition(entity, config));
    // The fresh start position holds no shift. An old value kept here would be taken off again by
    // the next setShift and displace the label.
    m_shift = {};
    setVisible(true);
    setScale(randomScale(config.startScaleMin, config.startScaleMax));
    // A label used again may still be moving from its last round, and both movements would then
    // run together.
    stopAllActions();
    runAction(engine::sequence(engine::delay(config.delay),
                               engine::scaleTo(config.scaleTime, randomScale(config.endScaleMin, config.endScaleMax)),
                               engine::moveBy(config.riseTime, {0, config.riseDistance})));
    // The sum of the three steps above, so that the fade ends with the rise. A step added to the
    // sequence has to be added here as well.
    m_lifetime = config.delay + config.scaleTime + config.riseTime;
    setFadeOut(m_lifetime);
}

Point HurtLabel::startPosition(const BattleEntity& entity, const HurtConfig& config) const {
    const Point feet = entity.getPosition() + Point(0, entity.getHeight());
    const float tall = entity.getEntityHeight();
    // Restored HP and MP start at a fixed share of the entity's height, without the random offset
    // that keeps repeated blows apart.
    if (m_type == HurtLabelType::HpRestored || m_type == HurtLabelType::MpRestored)
        return feet + Point(0, tall * (m_type == HurtLabelType::HpRestored ? kHpRise : kMpRise));
    // Only ordinary blows are capped: on an entity 300 tall they start at 250, a critical one at
    // 360.
    const float rise = lookOf(m_type).critical ? tall * kBlowRise : std::min(tall * kBlowRise, kHighestBlow);
    return feet + Point(jitter(config.jitterX), rise + jitter(config.jitterY));
}

// The fades run on the parts and not on the label, so the label's own stopAllActions does not
// reach them. Each part is therefore stopped and made opaque again here. With a lifetime of 1
// second it stays opaque for half a second and fades during the other half.
void HurtLabel::setFadeOut(float lifetime) {
    for (engine::DrawnNode* part : std::array<engine::DrawnNode*, 2>{m_picture.get(), m_number.get()}) {
        if (!part)
            continue;
        part->stopAllActions();
        part->setOpacity(engine::kOpaque);
        part->runAction(engine::sequence(engine::delay(lifetime / 2), engine::fadeOut(lifetime / 2)));
    }
}

// `shift` is the whole offset from the unshifted course, not a step. After (5, 0), a call with (8,
// 0) moves the label by 3, and a call with zero takes the offset back.
void HurtLabel::setShift(engine::Point shift) {
    setPosition(getPosition() + shift - std::exchange(m_shift, shift));
}

// Returns false from the update in which the lifetime runs out, which tells the caller that the
// label is done.
bool HurtLabel::age(float dt) {
    m_lifetime -= dt;
    return m_lifetime > 0;
}
