/*
 * Collects the buffs of an entity that are not over yet and spreads them over a fixed run of icon
 * views, hiding the icons left without one.
 */
#include "game/battle/BuffRow.h"

#include "app/ui/custom/BufferView.h"
#include "landbattle/buffer/BufferEffect.h"
#include "landbattle/buffer/BufferState.h"
#include "landbattle/entity/LandEntity.h"

#include <vector>

namespace {
constexpr int kIconCount = 15;
}

void showBuffs(Views hud, int rowId, const LandEntity& entity) {
    std::vector<BufferEffect*> buffs;
    entity.getBufferState().getEfxBuffers(buffs);
    std::erase_if(buffs, [](const BufferEffect* buff) { return buff->isOver(); });

    const Views row = hud.child(rowId);
    hud.setVisible(rowId, !buffs.empty());
    for (int i = 0; i < kIconCount; ++i) {
        // For a row id of 200 the icons are 201 to 215, and a sixteenth buff gets none.
        auto* icon = row.get<BufferView>(rowId + 1 + i);
        if (!icon) {
            return;
        }
        icon->setVisible(i < std::ssize(buffs), true);
        if (icon->isVisible()) {
            icon->setBuffer(*buffs[i]->getRow(), buffs[i]->getStacks(), buffs[i]->getRemaining());
        }
    }
}
