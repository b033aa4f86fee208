/*
 * Passes debug shapes to the renderer with the caller's transform, and draws nothing while
 * GameConfig::DrawRect is off.
 */
#include "util/DrawUtil.h"

#include "app/GameConfig.h"
#include "engine/render/Renderer.h"

void DrawUtil::DrawMask(engine::Renderer& renderer, const engine::Transform& toWorld, const engine::Rect& rect,
                        engine::Color4B color) {
    if (!GameConfig::DrawRect) {
        return;
    }
    renderer.drawRectOutline(rect, color, toWorld);
    // For a rectangle from (0, 0) to (100, 50), the lines run (0, 0) to (100, 50) and (0, 50) to
    // (100, 0).
    renderer.drawLine({rect.minX(), rect.minY()}, {rect.maxX(), rect.maxY()}, color, toWorld);
    renderer.drawLine({rect.minX(), rect.maxY()}, {rect.maxX(), rect.minY()}, color, toWorld);
}

void DrawUtil::DrawTriggerArea(engine::Renderer& renderer, const engine::Transform& toWorld, const engine::Rect& rect) {
    constexpr engine::Color4B kRed{255, 0, 0, 255};
    if (GameConfig::DrawRect) {
        renderer.drawRectOutline(rect, kRed, toWorld);
    }
}
