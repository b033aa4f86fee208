// Keeps the actors on walkable ground: inside the screen's walk rectangle and outside its road blocks. In a fight the
// walk rectangle is narrowed to its lane, where the camera shows a fighter whole and clear of the HUD's controls.
#pragma once

#include "engine/core/Geometry.h"
#include "logic/Logic.h"

#include <optional>
#include <utility>
#include <vector>

namespace engine {
class Renderer;
}
class LandEntity;
class LandMonster;

class LogicMask : public LogicManual<LogicMask> {
public:
    // How far the battle HUD's controls reach into the window from its left and from its right edge, and how wide the
    // window is, all in the land's units. Zero widths for a scene without them.
    struct LaneMargins {
        float left = 0;
        float right = 0;
        float viewWidth = 0;
        bool operator==(const LaneMargins&) const = default;
    };

    void init() override;
    void reset() override { clearData(); }
    void destory() override { clearData(); }

    void updateMaskByScene();
    // The zero rectangle on a screen without a row.
    const engine::Rect& getWalkRect() const { return m_walkRect; }
    bool isMask(engine::Point point) const;

    // Where the heroes of the current screen stand, and what they walk to lies (a drop, a portal): the walk
    // rectangle, short of either end by as much as the controls in that corner of the window reach, a hero's reach
    // and a shake's. At an end of the map the camera stops, so what stands there shows in the window's corner; the
    // lane keeps her whole in the window and beside the stick and the buttons, at the end of any swing. The walk
    // rectangle itself while no HUD says where its controls are, or on a map too short for both.
    const engine::Rect& getLaneRect() const { return m_laneRect; }
    // The same for the smallest monsters, with their shorter reach: a little wider, so that a hero at her lane's end
    // still reaches one at theirs.
    const engine::Rect& getMonsterLaneRect() const { return m_monsterLaneRect; }
    // The lane of that walker: a hero's, or a monster's, which a larger monster's reach makes narrower.
    engine::Rect getLaneOf(const LandEntity& walker) const;

    // Both clamp the point, and answer whether it was inside already: into the hero's lane on the current screen,
    // into that screen's walk rectangle on another. An unknown screen changes nothing and gives false.
    bool correctByWalkArea(engine::Point& point) const;
    bool correctByWalkArea(engine::Point& point, int screenId) const;
    // The same into the lane of that walker, a hero's or a monster's.
    bool correctByLaneOf(const LandEntity& walker, engine::Point& point) const;
    // The same into the whole walk rectangle, for what another client drives: the server and the other windows have it
    // there.
    bool correctByGround(engine::Point& point) const;

    // Stops a step from `oldPos` at the block's edge. True when the block was in the way, which includes a step across
    // its corner, although that one is let through.
    static bool correctRoadblock(const engine::Rect& block, engine::Point& newPos, engine::Point oldPos);
    // The same for every road block, and for every trap. Each gives the last one that was in the way.
    std::optional<engine::Rect> correctByMask(engine::Point oldPos, engine::Point& newPos) const;
    std::optional<engine::Rect> correctByTrap(engine::Point oldPos, engine::Point& newPos) const;

    // Where the HUD's controls lie over the lane, in window points: drops land clear of them. The battle HUD keeps it,
    // and the margins of the lane with it.
    void setCoveredAreas(std::vector<engine::Rect> areas) { m_coveredAreas = std::move(areas); }
    void setLaneMargins(LaneMargins margins);
    const std::vector<engine::Rect>& getCoveredAreas() const { return m_coveredAreas; }
    const LaneMargins& getLaneMargins() const { return m_laneMargins; }
    // How far a hero keeps from the controls in the window's corners, in the land's units: her reach, weapon and all,
    // and a shake's. The lane keeps her that far from them at the map's ends, and the camera everywhere else.
    float getHeroRoom() const;
    // The same for that monster: its reach at the height of its swing, and a shake's, or a small monster's at the
    // least.
    float getMonsterRoom(const LandMonster& monster) const;

    // Pulls every monster and player back into its lane, or into the walk rectangle when another client drives it and
    // it walks or stands as that client reports.
    void correctEntityPos() const;
    void drawMask(engine::Renderer& renderer, const engine::Transform& toWorld) const;

private:
    bool correctFor(const LandEntity& entity, engine::Point& point) const;
    float shakeReach() const;
    // The walk rectangle short of either end by the corner's controls and that reach; none where no HUD says where
    // its controls are, or where the map is too short for it.
    std::optional<engine::Rect> laneFor(float reach) const;
    void clearData();
    void updateLane();

    engine::Rect m_walkRect;
    std::vector<engine::Rect> m_roadBlocks;
    std::vector<engine::Rect> m_coveredAreas;
    LaneMargins m_laneMargins;
    engine::Rect m_laneRect;
    engine::Rect m_monsterLaneRect;
    float m_laneMapWidth = 0; // the map's width that m_laneRect was made for
};
