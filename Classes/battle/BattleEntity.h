// The base of everything in the world, and the carrier of figures and effects in windows: a sprite that stands on
// a ground plane at a height, is pushed by forces, and shows animation frames with their attack and hit boxes.
#pragma once

#include "app/ui/utils/ShaderSprites.h"
#include "battle/BattleObject.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "landbattle/LandLayer.h"
#include "net/Codes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class BattleFrame;
class BattleSubEntity;
class BattleWeapon;

namespace engine {
class Label;
}

// The colour shift that the tables give in degrees and percent.
HSVShift hsvShiftOf(int hueDegrees, int saturationPercent, int valuePercent);

// Its actions run on the game's action manager, so they halt while a battle is paused. Pictures face right, and a
// flipped entity faces left.
class BattleEntity : public engine::Sprite, public BattleObject {
public:
    static constexpr float kDefaultHeight = 100;
    // Of names, badges and effects among the children.
    static constexpr int kOverlayZ = 1000;

    static engine::RefPtr<BattleEntity> create();

    BattleEntity();
    ~BattleEntity() override;

    std::uint64_t getObjectId() const { return m_objectId; }
    void setObjectId(std::uint64_t id) { m_objectId = id; }
    MAP_OBJECT_TYPE_ENUM getObjectType() const { return m_objectType; }
    void setObjectType(MAP_OBJECT_TYPE_ENUM type) { m_objectType = type; }

    void doUpdate(float dt) override;
    // How tall the figure is.
    virtual float getEntityHeight() const { return kDefaultHeight; }
    virtual int getDisplayLayer() const { return kLandLayerMain; }

    // Place. The position is the point on the ground; the picture is drawn `height` above it.

    using Sprite::setPosition;
    engine::Point getPosition() const override { return m_groundPos; }
    // Road blocks stop any but a plain object.
    void setPosition(engine::Point position) override;
    // Stores the point, and neither corrects it nor moves the picture.
    void resetPosition(engine::Point position) { m_groundPos = position; }
    float getHeight() const { return m_height; }
    void setHeight(float height);
    bool isOnGround() const;
    void moveDelta(float dx, float dy, float dHeight);
    void setDir(bool flipped);

    // Physics

    void setForce(float forceX, float forceZ);
    float getForceX() const { return m_forceX; }
    // The push goes on the other way, as it is: for a target turned after the blow that pushes it.
    void reverseForceX() { m_forceX = -m_forceX; }
    // Upwards.
    float getForceZ() const { return m_forceZ; }
    bool hasGravity() const { return m_gravity; }
    void setGravity(bool gravity) { m_gravity = gravity; }
    // The percentages of a push that are lost.
    void setResistance(float resistX, float resistZ);
    // A hit-stop: no force acts for that much longer.
    void addPauseTime(float seconds) { m_pauseTime += seconds; }

    // Depth. Sorting is off until the entity is put into the world.

    void setReorderEnabled(bool enabled) { m_reorderEnabled = enabled; }
    // Whether the tick calls reorderSelf; on at first.
    void setAutoReorder(bool automatic) { m_autoReorder = automatic; }
    void reorderSelf();
    int getZOrderOffset() const { return m_zOrderOffset; }
    void setZOrderOffset(int offset) { m_zOrderOffset = offset; }
    // For a skill's effects, which are drawn in front of all that their frame reaches.
    bool isDepthFromFrame() const { return m_depthFromFrame; }
    void setDepthFromFrame(bool fromFrame) { m_depthFromFrame = fromFrame; }

    // Look

    // Null until an animation plays, and after the entity has left the scene.
    BattleFrame* getDisplayFrame() const { return m_displayFrame.get(); }
    void setDisplayFrame(BattleFrame* frame);
    // Scales the boxes, the frames' offsets, and the node itself when an effect is played on it.
    float getBodyScale() const { return m_bodyScale; }
    void setBodyScale(float scale) { m_bodyScale = scale; }
    bool acceptsActionScale() const { return m_acceptActionScale; }
    void setAcceptActionScale(bool accept) { m_acceptActionScale = accept; }
    // Of this sprite alone.
    void setColorShift(const HSVShift& shift);
    const std::optional<HSVShift>& getColorShift() const { return m_hsvShift; }
    // These two reach the weapon and the sub-entities.
    void setColor(engine::Color3B color) override;
    void setOpacity(std::uint8_t opacity) override;

    // Points of its own space, for placing children. They hold once a frame is shown.
    engine::Point getPointAboveFeet(float rise) const { return getAnchorPointInPoints() + engine::Point(0, rise); }
    engine::Point getPointAboveHead(float gap) const {
        return getPointAboveFeet(getEntityHeight() / m_bodyScale + gap);
    }
    // Outlined, so that it reads over whatever lies behind it: a white robe as well as the night sky.
    void addEntityName(std::string_view text, engine::Color3B color, float fontSize);
    // The look of a name over a head, for another label that goes with it.
    static void outlineAsName(engine::Label& label);
    void hideEntityName();
    // Null without a name.
    engine::Label* getNameLabel() const { return m_nameLabel.get(); }
    // Moves the name from its place over the head, in points of the entity, so that it clears the names of others
    // and the edges of the window.
    engine::Point getNameShift() const { return m_nameShift; }
    void setNameShift(engine::Point shift);
    // The window's box around the name and what moves with it; empty without a name.
    virtual engine::Rect getNameBox() const;
    // A child that marks the head. One that goes with the name, as a task mark over it does, moves with it and is
    // stacked with it; names keep clear of any other, such as the stars of a dizzy head. Either takes the room that
    // its animation has reached so far, so that nothing bobs with it.
    struct HeadMark {
        engine::RefPtr<engine::Node> node;
        bool withName;
        engine::Rect reach; // in window pixels from the node's place in the window; empty until it is seen
    };
    enum class MarkKind { WithName, KeptClear };
    void addHeadMark(engine::RefPtr<engine::Node> mark, MarkKind kind);
    void removeHeadMark(const engine::Node* mark);
    std::vector<HeadMark>& getHeadMarks() { return m_headMarks; }
    const std::vector<HeadMark>& getHeadMarks() const { return m_headMarks; }
    void addShadow();

    // Makes the weapon if there is none.
    BattleWeapon* getWeaponEntity();
    BattleWeapon* findWeaponEntity() const { return m_weaponEntity.get(); }
    void clearWeaponEntity();
    void resetWeaponEntity();

    // Leaves exactly that many visible.
    void setSubEntitySize(std::size_t count);
    BattleSubEntity* getSubEntity(std::size_t index) const;

    // Collision

    // Whether the attacker's frame attacks at a depth that the target's frame occupies.
    static bool zOrderCollision(const BattleEntity* attacker, const BattleEntity* target);
    // Where a box of the entity's frame lies in the world.
    static engine::Rect getEntityRect(engine::Rect box, const BattleEntity* entity);
    // `point` receives the middle of the first overlap.
    static bool attackCollision(const BattleEntity* attacker, const BattleEntity* target, engine::Point& point);
    // The middle of the overlap of a world rectangle with the first hit box that it touches.
    std::optional<engine::Point> findHitPoint(const engine::Rect& attack) const;

    void onExit() override;
    void draw(engine::Renderer& renderer, const engine::Transform& toWorld) override;

protected:
    virtual void onSubEntityCreated(BattleSubEntity* /*sub*/) {}
    // What stands on the name moves with it.
    virtual void onNameShifted(engine::Point /*by*/) {}

private:
    void placeNode();
    void updatePhysics(float dt);
    void updateVertical(float dt);
    void updateHorizontal(float dt);
    void updateFlyTime(float dt);

    void createWeaponEntity();
    void addPart(BattleEntity& part, int z);
    template <class Visit>
    void forEachPart(Visit visit);
    void drawRect(engine::Renderer& renderer, const engine::Transform& toWorld) const;

    std::uint64_t m_objectId = 0;
    MAP_OBJECT_TYPE_ENUM m_objectType = kObjectPlain;

    engine::Point m_groundPos;
    float m_height = 0;
    float m_forceX = 0;
    float m_forceXTime = 0; // Since the last push, while it ramps in.
    float m_forceZ = 0;
    float m_flyTime = 0; // Spent rising since it left the ground.
    float m_pauseTime = 0;
    float m_resistX = 0;
    float m_resistZ = 0;
    bool m_gravity = true;

    bool m_autoReorder = true;
    bool m_reorderEnabled = false;
    bool m_depthFromFrame = false;
    int m_zOrderOffset = 0;

    float m_bodyScale = 1;
    bool m_acceptActionScale = true;
    std::optional<HSVShift> m_hsvShift;
    engine::RefPtr<BattleFrame> m_displayFrame;
    engine::RefPtr<engine::Label> m_nameLabel;
    engine::Point m_nameShift;
    std::vector<HeadMark> m_headMarks;
    engine::RefPtr<BattleWeapon> m_weaponEntity;
    std::vector<engine::RefPtr<BattleSubEntity>> m_subEntities;
};
