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

#include <string>
#include <utility>
#include <vector>

namespace screen_areas {

inline bool isShadow(const engine::Node& node) {
    return dynamic_cast<const LandShadow*>(&node) != nullptr;
}

inline bool isPictureOrText(const engine::DrawnNode& node) {
    return dynamic_cast<const engine::Sprite*>(&node) || dynamic_cast<const engine::Label*>(&node);
}

// What the pictures and texts of a node and of everything under it cover, in the world, without the transparent
// margins of the pictures, and without the shadows of figures on the ground when asked.
inline engine::Rect shownArea(const engine::Node& node, bool withShadows = true) {
    return engine::drawnBoundsOf(node, {.leavesOut = withShadows ? nullptr : isShadow, .counts = isPictureOrText});
}

// The backing of a banner that has slid in; empty while it is hidden.
inline engine::Rect bannerArea(const SlicesView& banner) {
    engine::Rect area;
    for (const auto& strip : banner.getNode()->getChildren()) {
        if (dynamic_cast<const ScissiorNode*>(strip.get()) && strip->isVisible()) {
            area = area.united(strip->getWorldBoundingBox());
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
