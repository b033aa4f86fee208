/*
 * Keeps a ground point and a height, from which the node's place is derived. A tick spends
 * hit-stop time first, then runs the physics, then sorts by depth. The displayed frame supplies
 * both the picture and the boxes: attackCollision settles depth first and only then compares boxes
 * in world space. The weapon and the sub-entities are children that follow the owner's direction,
 * colour and opacity, while the name and the marks that go with it share one shift.
 */
#include "battle/BattleEntity.h"

#include "app/Game.h"
#include "app/GameConfig.h"
#include "app/ui/utils/ShaderUtils.h"
#include "battle/BattleFrame.h"
#include "battle/BattleSubEntity.h"
#include "battle/BattleWeapon.h"
#include "data/FrameAnmi.h"
#include "engine/action/ActionManager.h"
#include "engine/render/Renderer.h"
#include "engine/text/Label.h"
#include "landbattle/LandShadow.h"
#include "logic/logicMap/LogicMask.h"
#include "util/Assert.h"

#include <algorithm>
#include <string>
#include <utility>

using engine::Point;
using engine::Rect;

namespace {

constexpr Point kFeetAnchor{0.5f, 0.05f};
constexpr int kShadowZ = -1;
constexpr int kSubEntityZ = 0;
constexpr int kWeaponZ = 100;
constexpr float kNameGap = 15;
constexpr float kNameOutline = 1.2f;
// A dark halo that keeps a name legible over a bright wall or a night sky, coloured as it may be.
constexpr engine::Label::Shadow kNameShadow{.offset = {0, -1}, .blur = 3, .color = {0, 0, 0, 235}};
constexpr float kZOrderAtBottom = 10000;
constexpr float kTurnsPerDegree = 0.00277f;
constexpr float kPercent = 0.01f;

struct DepthBand {
    int back;
    int front;
};

// The range of depth that the frame covers. The offset is taken out so that a change to the
// drawing order does not change what can be hit. A depth of 9700 with in 20 and out 30 gives 9680
// to 9730. The entity must have a display frame.
DepthBand depthBandOf(const BattleEntity& entity) {
    const int depth = entity.getZOrder() - entity.getZOrderOffset();
    const Frame& record = entity.getDisplayFrame()->getRecord();
    return {depth - record.in, depth + record.out};
}

// Meaningful only for rectangles that overlap: spans 0 to 10 and 6 to 20 overlap from 6 to 10,
// which gives 8.
Point middleOfOverlap(const Rect& a, const Rect& b) {
    return {(std::max(a.minX(), b.minX()) + std::min(a.maxX(), b.maxX())) / 2,
            (std::max(a.minY(), b.minY()) + std::min(a.maxY(), b.maxY())) / 2};
}

} // namespace

HSVShift hsvShiftOf(int hueDegrees, int saturationPercent, int valuePercent) {
    return {static_cast<float>(hueDegrees) * kTurnsPerDegree, static_cast<float>(saturationPercent) * kPercent,
            static_cast<float>(valuePercent) * kPercent};
}

engine::RefPtr<BattleEntity> BattleEntity::create() {
    return engine::makeRef<BattleEntity>();
}

BattleEntity::BattleEntity() {
    setAnchorPoint(kFeetAnchor);
    if (const Game* game = Game::getInstance())
        setActionManager(game->getActionManager());
}

BattleEntity::~BattleEntity() = default;

// Hidden sub-entities are visited too, so they are up to date when setSubEntitySize shows them
// again.
template <class Visit>
void BattleEntity::forEachPart(Visit visit) {
    if (m_weaponEntity)
        visit(*m_weaponEntity);
    for (const auto& sub : m_subEntities)
        visit(*sub);
}

void BattleEntity::doUpdate(float dt) {
    // The hit-stop uses up its part of the tick and physics gets the rest: with 0.03 s of pause
    // left, a tick of 0.05 s moves the entity for 0.02 s.
    const float paused = std::min(m_pauseTime, dt);
    m_pauseTime -= paused;
    if (paused < dt)
        updatePhysics(dt - paused);
    if (m_autoReorder)
        reorderSelf();
}

void BattleEntity::setPosition(Point position) {
    if (m_objectType != kObjectPlain) {
        // Needs the old ground point as well as the wanted one, so it must run before m_groundPos
        // is overwritten.
        LogicMask::getSingleton()->correctByMask(m_groundPos, position);
    }
    m_groundPos = position;
    placeNode();
}

void BattleEntity::setHeight(float height) {
    m_height = height;
    placeNode();
}

void BattleEntity::placeNode() {
    // The base version is named on purpose: the override would take this raised point for a ground
    // point and call placeNode again without end.
    Node::setPosition(m_groundPos + Point(0, m_height));
}

void BattleEntity::moveDelta(float dx, float dy, float dHeight) {
    m_height += dHeight;
    if (m_gravity)
        m_height = std::max(m_height, 0.0f);
    // Also places the node for the height changed above, so one call serves both.
    setPosition(m_groundPos + Point(dx, dy));
}

void BattleEntity::setDir(bool flipped) {
    setFlippedX(flipped);
    forEachPart([flipped](BattleEntity& part) { part.setDir(flipped); });
}

void BattleEntity::reorderSelf() {
    if (!m_reorderEnabled)
        return;
    // A lower ground point is nearer to the viewer and gets a higher order: y 300 with offset 5
    // gives 9705.
    const auto wanted = static_cast<int>(kZOrderAtBottom - m_groundPos.y + static_cast<float>(m_zOrderOffset));
    if (wanted != getZOrder())
        setZOrder(wanted);
}

void BattleEntity::setDisplayFrame(BattleFrame* frame) {
    if (m_displayFrame == frame)
        return;
    m_displayFrame = frame;
    // Null clears the frame and its boxes but leaves the last picture on the sprite.
    if (!frame)
        return;
    // Read before setFrame changes it. The anchor in points depends on the picture's size, so the
    // weapon has to be moved back onto it when the size changes.
    const engine::Size oldSize = getContentSize();
    setFrame(frame->getSpriteFrame());
    if (m_weaponEntity && getContentSize() != oldSize)
        m_weaponEntity->setPosition(getAnchorPointInPoints());
}

void BattleEntity::setColorShift(const HSVShift& shift) {
    // Without a shift the standard program draws the same, and lets neighbours share a draw call.
    const bool shifts = shift.hue != 0 || shift.saturation != 0 || shift.value != 0;
    m_hsvShift = shifts ? std::optional(shift) : std::nullopt;
    setProgram(shifts ? ShaderUtils::getInstance()->getShader(ShaderUtils::kHsv) : nullptr);
}

void BattleEntity::setColor(engine::Color3B color) {
    Sprite::setColor(color);
    forEachPart([color](BattleEntity& part) { part.setColor(color); });
}

void BattleEntity::setOpacity(std::uint8_t opacity) {
    Sprite::setOpacity(opacity);
    forEachPart([opacity](BattleEntity& part) { part.setOpacity(opacity); });
}

void BattleEntity::outlineAsName(engine::Label& label) {
    label.setStroke(engine::Label::Stroke{kNameOutline, engine::Color4B::from(engine::kBlack)});
    label.setShadow(kNameShadow);
}

void BattleEntity::addEntityName(std::string_view text, engine::Color3B color, float fontSize) {
    if (text.empty())
        return;
    // A new name replaces the old one, whereas an empty text has already returned and leaves it
    // alone.
    removeChild(m_nameLabel.get());
    m_nameLabel = engine::makeRef<engine::Label>(std::string(text), GameConfig::kDefaultFont, fontSize);
    outlineAsName(*m_nameLabel);
    m_nameLabel->setPosition(getPointAboveHead(kNameGap) + m_nameShift);
    m_nameLabel->setColor(color);
    m_nameLabel->setRaised(true);
    addChild(m_nameLabel, kOverlayZ);
}

void BattleEntity::setNameShift(engine::Point shift) {
    // Only the difference is applied, so labels and marks keep their own places relative to the
    // name: going from (0, 10) to (0, 25) moves them by (0, 15).
    const engine::Point by = shift - std::exchange(m_nameShift, shift);
    if (by == engine::Point())
        return;
    if (m_nameLabel)
        m_nameLabel->setPosition(m_nameLabel->getPosition() + by);
    for (const HeadMark& mark : m_headMarks) {
        if (mark.withName)
            mark.node->setPosition(mark.node->getPosition() + by);
    }
    onNameShifted(by);
}

engine::Rect BattleEntity::getNameBox() const {
    if (!m_nameLabel)
        return {};
    engine::Rect box = m_nameLabel->getWorldBoundingBox();
    for (const HeadMark& mark : m_headMarks) {
        // The reach is relative to the mark's origin in the window, so it is moved to where that
        // origin is now. Marks that are hidden or not yet seen add nothing.
        if (mark.withName && mark.node->isVisible() && !mark.reach.isEmpty())
            box = box.united(mark.reach.translated(mark.node->getTransformToWorld().apply(engine::Point())));
    }
    return box;
}

// Give the mark its place as if the name were not shifted; the present shift is added here, and
// setNameShift later adds only changes. The mark is just recorded, so adding it to the scene is up
// to the caller, as is taking it out after removeHeadMark.
void BattleEntity::addHeadMark(engine::RefPtr<engine::Node> mark, MarkKind kind) {
    const bool withName = kind == MarkKind::WithName;
    if (withName)
        mark->setPosition(mark->getPosition() + m_nameShift);
    m_headMarks.push_back({std::move(mark), withName, {}});
}

void BattleEntity::removeHeadMark(const engine::Node* mark) {
    std::erase_if(m_headMarks, [mark](const HeadMark& held) { return held.node.get() == mark; });
}

void BattleEntity::hideEntityName() {
    if (m_nameLabel)
        m_nameLabel->setVisible(false);
}

void BattleEntity::addShadow() {
    const auto shadow = engine::makeRef<LandShadow>();
    shadow->setTarget(this);
    addChild(shadow, kShadowZ);
}

BattleWeapon* BattleEntity::getWeaponEntity() {
    if (!m_weaponEntity)
        createWeaponEntity();
    return m_weaponEntity.get();
}

void BattleEntity::createWeaponEntity() {
    m_weaponEntity = BattleWeapon::create();
    m_weaponEntity->setAnchorPoint(getAnchorPoint());
    addPart(*m_weaponEntity, kWeaponZ);
}

void BattleEntity::clearWeaponEntity() {
    // The member is null before the child is removed, and the temporary reference keeps the weapon
    // alive until the call ends.
    removeChild(std::exchange(m_weaponEntity, nullptr).get());
}

void BattleEntity::resetWeaponEntity() {
    clearWeaponEntity();
    createWeaponEntity();
}

// A part is carried by its owner, so its own sorting and gravity are off. It starts with the
// owner's present look and direction, because the setters pass on later changes only. Its position
// is in the owner's space, at the owner's feet.
void BattleEntity::addPart(BattleEntity& part, int z) {
    part.setAutoReorder(false);
    part.setGravity(false);
    part.setColor(getColor());
    part.setOpacity(getOpacity());
    part.setDir(isFlippedX());
    part.setPosition(getAnchorPointInPoints());
    addChild(&part, z);
}

void BattleEntity::setSubEntitySize(std::size_t count) {
    // The list grows but does not shrink: going from 3 to 1 hides two sub-entities, which a later
    // call can reuse.
    while (m_subEntities.size() < count) {
        BattleSubEntity* sub = m_subEntities.emplace_back(engine::makeRef<BattleSubEntity>()).get();
        addPart(*sub, kSubEntityZ);
        // Called after addPart, so the hook can override what that has set, except for the
        // position, height and visibility, which the loop below resets.
        onSubEntityCreated(sub);
    }
    for (std::size_t i = 0; i < m_subEntities.size(); ++i) {
        m_subEntities[i]->setPosition(getAnchorPointInPoints());
        m_subEntities[i]->setHeight(0);
        m_subEntities[i]->setVisible(i < count);
    }
}

BattleSubEntity* BattleEntity::getSubEntity(std::size_t index) const {
    return GAME_ASSERT(index < m_subEntities.size()) ? m_subEntities[index].get() : nullptr;
}

bool BattleEntity::zOrderCollision(const BattleEntity* attacker, const BattleEntity* target) {
    if (!attacker->m_displayFrame || attacker->m_displayFrame->getAttackBoxes().empty() || !target->m_displayFrame)
        return false;
    const DepthBand attack = depthBandOf(*attacker);
    const DepthBand body = depthBandOf(*target);
    // Two ranges overlap when each begins no later than the other ends; touching ends count as a
    // hit.
    return attack.back <= body.front && body.back <= attack.front;
}

// Boxes are measured from the picture's lower left corner and scaled by the body scale, while the
// anchor follows the node's scale. A flipped box is mirrored about the feet: with feet at 100,
// anchor 20, a box from 30 to 50 and both scales 1, it covers 110 to 130, or 70 to 90 when
// flipped.
Rect BattleEntity::getEntityRect(Rect box, const BattleEntity* entity) {
    box = {box.origin() * entity->m_bodyScale, box.size() * entity->m_bodyScale};
    const Point feet = entity->m_groundPos + Point(0, entity->m_height);
    const Point anchor = entity->getAnchorPointInPoints() * entity->getScale();
    const float x = entity->isFlippedX() ? feet.x + anchor.x - box.maxX() : feet.x - anchor.x + box.minX();
    return {{x, feet.y - anchor.y + box.minY()}, box.size()};
}

bool BattleEntity::attackCollision(const BattleEntity* attacker, const BattleEntity* target, Point& point) {
    if (!zOrderCollision(attacker, target))
        return false;
    // Depth is settled, so the boxes are compared as if both stood on the target's ground line.
    const Point ontoTargetLine(0, target->m_groundPos.y - attacker->m_groundPos.y);
    // The first attack box that touches anything wins. The point therefore lies on the target's
    // ground line, and it is left untouched when nothing is hit.
    for (const Rect& box : attacker->m_displayFrame->getAttackBoxes()) {
        if (const auto hit = target->findHitPoint(getEntityRect(box, attacker).translated(ontoTargetLine))) {
            point = *hit;
            return true;
        }
    }
    return false;
}

std::optional<Point> BattleEntity::findHitPoint(const Rect& attack) const {
    if (!m_displayFrame)
        return std::nullopt;
    for (const Rect& box : m_displayFrame->getHitBoxes()) {
        if (const Rect body = getEntityRect(box, this); body.intersects(attack))
            return middleOfOverlap(body, attack);
    }
    return std::nullopt;
}

void BattleEntity::onExit() {
    Sprite::onExit();
    // Without a frame the entity neither hits nor is hit, and setting the same frame again after a
    // return is not skipped as unchanged.
    m_displayFrame.reset();
}

void BattleEntity::draw(engine::Renderer& renderer, const engine::Transform& toWorld) {
    if (m_hsvShift)
        m_hsvShift->sendUniform();
    Sprite::draw(renderer, toWorld);
    if (GameConfig::DrawRect && m_displayFrame)
        drawRect(renderer, toWorld);
}

void BattleEntity::drawRect(engine::Renderer& renderer, const engine::Transform& toWorld) const {
    const auto outline = [&](std::span<const Rect> boxes, engine::Color3B color) {
        for (Rect box : boxes) {
            // These boxes are in the node's own space, so they are mirrored within the picture's
            // width and not about the feet: in a width of 100, a box from 30 to 50 starts at 50.
            if (isFlippedX())
                box.x = getContentSize().width - box.maxX();
            renderer.drawRectOutline(box, engine::Color4B::from(color), toWorld);
        }
    };
    outline(m_displayFrame->getHitBoxes(), engine::kYellow);
    outline(m_displayFrame->getAttackBoxes(), engine::kGreen);
}
