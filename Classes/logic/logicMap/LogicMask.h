// Keeps the actors on walkable ground: inside the screen's walk rectangle and outside its road blocks.
#pragma once

#include "engine/core/Geometry.h"
#include "logic/Logic.h"

#include <optional>
#include <utility>
#include <vector>

namespace engine {
class Renderer;
}

class LogicMask : public LogicManual<LogicMask> {
public:
    void init() override;
    void reset() override { clearData(); }
    void destory() override { clearData(); }

    void updateMaskByScene();
    // The zero rectangle on a screen without a row.
    const engine::Rect& getWalkRect() const { return m_walkRect; }
    bool isMask(engine::Point point) const;

    // Both clamp the point, and answer whether it was inside already. An unknown screen changes nothing and gives
    // false.
    bool correctByWalkArea(engine::Point& point) const;
    bool correctByWalkArea(engine::Point& point, int screenId) const;

    // Stops a step from `oldPos` at the block's edge. True when the block was in the way, which includes a step across
    // its corner, although that one is let through.
    static bool correctRoadblock(const engine::Rect& block, engine::Point& newPos, engine::Point oldPos);
    // The same for every road block, and for every trap. Each gives the last one that was in the way.
    std::optional<engine::Rect> correctByMask(engine::Point oldPos, engine::Point& newPos) const;
    std::optional<engine::Rect> correctByTrap(engine::Point oldPos, engine::Point& newPos) const;

    // Where the HUD's controls lie over the lane, in window points: drops land clear of them. The battle HUD keeps it.
    void setCoveredAreas(std::vector<engine::Rect> areas) { m_coveredAreas = std::move(areas); }
    const std::vector<engine::Rect>& getCoveredAreas() const { return m_coveredAreas; }

    // Pulls every monster and player back into the walk rectangle.
    void correctEntityPos() const;
    void drawMask(engine::Renderer& renderer, const engine::Transform& toWorld) const;

private:
    void clearData();

    engine::Rect m_walkRect;
    std::vector<engine::Rect> m_roadBlocks;
    std::vector<engine::Rect> m_coveredAreas;
};
