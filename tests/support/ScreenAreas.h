// Where things show on the screen, for scenarios that check that one does not hide another.
#pragma once

#include "app/ui/base/ClipNode.h"
#include "app/ui/custom/SlicesView.h"
#include "battle/BattleEntity.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "landbattle/LandShadow.h"
#include "landbattle/entity/LandMonster.h"
#include "landbattle/entity/LandNpc.h"
#include "landbattle/entity/LandPet.h"
#include "landbattle/entity/LandPlayer.h"
#include "logic/logicBattle/LogicEntityMgr.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace screen_areas {

inline engine::Rect unite(const engine::Rect& one, const engine::Rect& other) {
    if (one.isEmpty()) {
        return other;
    }
    if (other.isEmpty()) {
        return one;
    }
    const float left = std::min(one.minX(), other.minX());
    const float bottom = std::min(one.minY(), other.minY());
    return {left, bottom, std::max(one.maxX(), other.maxX()) - left, std::max(one.maxY(), other.maxY()) - bottom};
}

// What a node and everything under it cover, in the world.
inline engine::Rect drawnArea(const engine::Node& node) {
    engine::Rect area = node.getWorldBoundingBox();
    for (const auto& child : node.getChildren()) {
        if (child->isVisible()) {
            area = unite(area, drawnArea(*child));
        }
    }
    return area;
}

// What the pictures and texts of a node and of everything under it cover, in the world, without the transparent
// margins of the pictures, and without the shadows of figures on the ground when asked.
inline engine::Rect shownArea(const engine::Node& node, bool withShadows = true) {
    engine::Rect area;
    if (!withShadows && dynamic_cast<const LandShadow*>(&node)) {
        return area;
    }
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node); sprite && sprite->getFrame()) {
        const engine::Rect stored = sprite->getDrawnBox(); // flipped as drawn
        const engine::Point one = node.convertToWorldSpace({stored.minX(), stored.minY()});
        const engine::Point other = node.convertToWorldSpace({stored.maxX(), stored.maxY()});
        area = {std::min(one.x, other.x), std::min(one.y, other.y), std::abs(other.x - one.x),
                std::abs(other.y - one.y)};
    } else if (dynamic_cast<const engine::Label*>(&node)) {
        area = node.getWorldBoundingBox();
    }
    for (const auto& child : node.getChildren()) {
        if (child->isVisible()) {
            area = unite(area, shownArea(*child, withShadows));
        }
    }
    return area;
}

// The backing of a banner that has slid in; empty while it is hidden.
inline engine::Rect bannerArea(const SlicesView& banner) {
    engine::Rect area;
    for (const auto& strip : banner.getNode()->getChildren()) {
        if (dynamic_cast<const ScissiorNode*>(strip.get()) && strip->isVisible()) {
            area = unite(area, strip->getWorldBoundingBox());
        }
    }
    return area;
}

// The shown names over the heads of every figure in the land.
inline std::vector<std::pair<std::string, engine::Rect>> entityNames() {
    std::vector<std::pair<std::string, engine::Rect>> names;
    const auto add = [&names](const BattleEntity* entity) {
        const engine::Label* name = entity->getNameLabel();
        if (entity->isRunning() && entity->isVisible() && name && name->isVisible() && !name->getText().empty()) {
            names.emplace_back(name->getText(), name->getWorldBoundingBox());
        }
    };
    const LogicEntityMgr& entities = *LogicEntityMgr::getSingleton();
    for (const BattleEntity* npc : entities.npcs) {
        add(npc);
    }
    for (const BattleEntity* player : entities.players) {
        add(player);
    }
    for (const BattleEntity* pet : entities.pets) {
        add(pet);
    }
    for (const BattleEntity* monster : entities.monsters) {
        add(monster);
    }
    return names;
}

} // namespace screen_areas
