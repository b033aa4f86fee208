#include "util/DrawUtil.h"

#include "app/GameConfig.h"
#include "engine/render/Renderer.h"

void DrawUtil::DrawMask(engine::Renderer& renderer, const engine::Transform& toWorld, const engine::Rect& rect,
                        engine::Color4B color) {
    if (!GameConfig::DrawRect) {
        return;
    }
    renderer.drawRectOutline(rect, color, toWorld);
    renderer.drawLine({rect.minX(), rect.minY()}, {rect.maxX(), rect.maxY()}, color, toWorld);
    renderer.drawLine({rect.minX(), rect.maxY()}, {rect.maxX(), rect.minY()}, color, toWorld);
}
