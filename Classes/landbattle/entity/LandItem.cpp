/*
 * Shows a drop on the ground and picks it up when the hero walks into its area. The object type
 * decides which table the row id belongs to, and with it the name, icon, sound and local reward.
 * onEnter() builds the look, subscribes to the hero's movement and then tests the hero's present
 * position. The items in the entity manager share one guide arrow, which moves to another item
 * when its bearer is picked up or leaves the scene.
 */
#include "landbattle/entity/LandItem.h"

#include "data/Tables.h"
#include "data/records/MonsterRecords.h"
#include "data/records/PropRecords.h"
#include "engine/action/Actions.h"
#include "engine/text/Label.h"
#include "landbattle/entity/LandArrow.h"
#include "landbattle/entity/LandEffectNormal.h"
#include "landbattle/entity/WorldLabels.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/PropUtil.h"
#include "util/DrawUtil.h"
#include "util/FileUtils.h"
#include "util/SoundManager.h"
#include "util/StringUtil.h"
#include "util/TextFormat.h"

using engine::Point;

namespace {

enum TextId { kGoldText = 10001, kPickUpText = 30061, kPickUpOrbText = 30069 };
enum SoundId { kGoldSound = 74, kPropSound = 75, kOrbSound = 76 };

constexpr const char* kGoldIcon = "icon/res_item/i035.png";
constexpr float kHeadroom = 30;

constexpr int kGlowEffect = 400049;
constexpr Point kGlowAnchor{0.5f, 0.25f};
constexpr int kGlowZ = 10;

constexpr float kIconScale = 0.8f;
constexpr Point kIconAnchor{0.5f, 0.05f};
constexpr Point kBob{0, 20};
constexpr float kBobSeconds = 0.5f;

constexpr float kArrowRise = 60;
constexpr float kArrowScale = 0.75f;

template <class Record>
std::string nameOf(int rowId) {
    const auto* row = findRow<Record>(rowId);
    return row ? row->name : std::string();
}

// Goes in two steps, from the item's row to the icon row it names. A gap in either gives an empty
// path, for which addIcon() adds no sprite.
template <class Record, class IconRecord>
std::string iconOf(int rowId) {
    const auto* row = findRow<Record>(rowId);
    const auto* icon = row ? findRow<IconRecord>(row->iconId) : nullptr;
    return icon ? icon->path() : std::string();
}

std::string orbIconOf(int rowId) {
    const auto* orb = findRow<CDatasetScene_spiritData>(rowId);
    return orb ? orb->icon : std::string();
}

} // namespace

engine::RefPtr<LandItem> LandItem::create(std::uint64_t id, int rowId, MAP_OBJECT_TYPE_ENUM kind) {
    auto item = engine::makeRef<LandItem>(rowId, kind);
    item->setObjectId(id);
    return item;
}

LandItem::LandItem(int rowId, MAP_OBJECT_TYPE_ENUM kind) : m_rowId(rowId) {
    setObjectType(kind);
    setAnchorPoint(engine::kAnchorCenter);
    addShadow();
}

float LandItem::getEntityHeight() const {
    // Depends on the pick box, which addIcon() fills in: an icon 80 high gives 110.
    return m_pickBox.height + kHeadroom;
}

bool LandItem::hasDisplay() const {
    const auto* orb = getObjectType() == kObjectSpiritDrop ? findRow<CDatasetScene_spiritData>(m_rowId) : nullptr;
    // An orb that carries a buff has no display. Other kinds, and an orb without a row, do.
    return !orb || orb->buffId == 0;
}

std::string LandItem::getItemName() const {
    switch (getObjectType()) {
    case kObjectSpiritDrop: return nameOf<CDatasetScene_spiritData>(m_rowId);
    case kObjectItemDrop: return nameOf<CDatasetItemData>(m_rowId);
    case kObjectEquipDrop: return nameOf<CDatasetEquipData>(m_rowId);
    case kObjectSundryDrop: return nameOf<CDatasetSundriesData>(m_rowId);
    // For gold m_rowId is not a row but the figure that goes into the text.
    case kObjectGoldDrop: return formatText(StringUtil::getClientStr(kGoldText), m_rowId);
    default: return {};
    }
}

std::string LandItem::getItemIcon(int rowId, MAP_OBJECT_TYPE_ENUM kind) {
    switch (kind) {
    case kObjectSpiritDrop: return orbIconOf(rowId);
    case kObjectItemDrop: return iconOf<CDatasetItemData, CDatasetRes_itemData>(rowId);
    case kObjectEquipDrop: return iconOf<CDatasetEquipData, CDatasetRes_equipData>(rowId);
    case kObjectSundryDrop: return iconOf<CDatasetSundriesData, CDatasetRes_sundriesData>(rowId);
    case kObjectGoldDrop: return kGoldIcon;
    default: return {};
    }
}

bool LandItem::isDescribed(int rowId, MAP_OBJECT_TYPE_ENUM kind) {
    switch (kind) {
    case kObjectSpiritDrop: return findRow<CDatasetScene_spiritData>(rowId) != nullptr;
    case kObjectItemDrop: return findRow<CDatasetItemData>(rowId) != nullptr;
    case kObjectEquipDrop: return findRow<CDatasetEquipData>(rowId) != nullptr;
    case kObjectSundryDrop: return findRow<CDatasetSundriesData>(rowId) != nullptr;
    // Gold has no row to look up, so it counts as described whatever the number.
    case kObjectGoldDrop: return true;
    default: return false;
    }
}

void LandItem::onEnter() {
    BattleEntity::onEnter();
    LogicHeroData* heroData = LogicHeroData::getSingleton();
    m_subscriptions.add(heroData, LogicHeroData::kHeroMoved, {&LandItem::OnHeroPosEvent, this});
    addGlow();
    addName();
    addIcon();
    // One item at a time bears the arrow. It comes after addIcon(), because its height is taken
    // from the pick box.
    if (!LogicGuide::getSingleton()->isSkipGuide() && !findPointedOut()) {
        addGuideArrow();
    }
    // The hero may already stand on the spot, and then no movement would report it. This comes
    // last because it can pick the item up at once, which needs the pick box and may hand on the
    // arrow.
    OnHeroPosEvent(EventHeroPos(heroData->position));
}

void LandItem::onExit() {
    // The handler points at this item, so it is dropped before the item leaves the scene.
    m_subscriptions.clear();
    BattleEntity::onExit();
    // Covers an item that goes without being picked up. After a pick-up the arrow has already
    // moved on and this does nothing.
    passGuideArrowOn();
}

void LandItem::addGlow() {
    const auto glow = LandEffectNormal::create(kGlowEffect, true);
    glow->setAnchorPoint(kGlowAnchor);
    addChild(glow, kGlowZ);
}

void LandItem::addName() {
    const auto* equip = getObjectType() == kObjectEquipDrop ? findRow<CDatasetEquipData>(m_rowId) : nullptr;
    // Equipment is named in the colour of its row. Other kinds, and equipment without a row, take
    // the friendly colour.
    const engine::Color3B color = equip ? PropUtil::colorToColor3B(equip->color) : kFriendlyNameColor;
    addEntityName(getItemName(), color, kWorldFontSize);
}

LandItem* LandItem::findPointedOut() {
    for (LandItem* item : LogicEntityMgr::getSingleton()->items) {
        if (item->m_guideArrow) {
            return item;
        }
    }
    return nullptr;
}

void LandItem::passGuideArrowOn() {
    if (!m_guideArrow) {
        return;
    }
    m_guideArrow->removeFromParent();
    // findPointedOut() and doUpdate() go by this pointer, so it is emptied together with the
    // arrow.
    m_guideArrow = nullptr;
    for (LandItem* other : LogicEntityMgr::getSingleton()->items) {
        // Picked items may still be in the list, and others may not be in the scene, so both are
        // passed over. If none is left, no item bears the arrow until another enters.
        if (other != this && other->isRunning() && !other->m_picked) {
            return other->addGuideArrow();
        }
    }
}

void LandItem::addGuideArrow() {
    const char* text = StringUtil::getClientStr(getObjectType() == kObjectSpiritDrop ? kPickUpOrbText : kPickUpText);
    // Stands above the headroom: an icon 80 high puts it at 110 + 60 = 170.
    const auto arrow = LandArrow::create({0, getEntityHeight() + kArrowRise}, text, LandArrow::kDown);
    arrow->setScale(kArrowScale);
    addChild(arrow);
    m_guideArrow = arrow.get();
}

void LandItem::addIcon() {
    const std::string path = getItemIcon();
    if (path.empty()) {
        return;
    }
    const auto icon = FileUtils::getAutoSprite(path);
    icon->setScale(kIconScale);
    icon->setAnchorPoint(kIconAnchor);
    // Up 20 and back down in half a second each, so that a round ends where it began and the icon
    // does not drift.
    icon->runAction(
        engine::repeatForever(engine::sequence(engine::moveBy(kBobSeconds, kBob), engine::moveBy(kBobSeconds, -kBob))));
    addChild(icon, -1);
    m_pickBox = icon->getContentSize();
}

engine::Rect LandItem::getPickArea() const {
    // A square whose side is the icon's width, starting half the icon's size to the left and
    // below. A box of 60 by 40 covers x from -30 to 30 and y from -20 to 40 around the item.
    return {-m_pickBox.center(), {m_pickBox.width, m_pickBox.width}};
}

void LandItem::OnHeroPosEvent(const EventHeroPos& moved) {
    // The picked mark is tested first, because the hero can go on moving inside the area after the
    // pick-up.
    if (!m_picked && getPickArea().translated(getPosition()).contains(moved.position)) {
        pickUp();
    }
}

void LandItem::pickUp() {
    // Marked before the calls below, so that a hero movement they might raise cannot pick it up a
    // second time.
    m_picked = true;
    LogicBattle::getSingleton()->sendItemPickup(this);
    // Handed on now and not at the exit, since the item is not taken out of the scene here.
    passGuideArrowOn();

    SoundId sound = kPropSound;
    if (getObjectType() == kObjectSpiritDrop) {
        // Orbs and gold are also reckoned locally, with the sound of their kind. Other drops just
        // send the request and keep the general sound.
        LogicArea::getSingleton()->calcSpiritItem(m_rowId, this);
        sound = kOrbSound;
    } else if (getObjectType() == kObjectGoldDrop) {
        LogicArea::getSingleton()->calcGoldItem(m_rowId);
        sound = kGoldSound;
    }
    SoundManager::instance()->playEffectByID(sound);
}

void LandItem::doUpdate(float dt) {
    BattleEntity::doUpdate(dt);
    if (m_guideArrow) {
        // Done in each tick because the arrow is a child of the item and shifts with it in the
        // window.
        m_guideArrow->keepCaptionInWindow();
    }
}

void LandItem::draw(engine::Renderer& renderer, const engine::Transform& toWorld) {
    BattleEntity::draw(renderer, toWorld);
    const float side = m_pickBox.width;
    DrawUtil::DrawTriggerArea(renderer, toWorld, {-side / 2, 0, side, side});
}
