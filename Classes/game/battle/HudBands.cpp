#include "game/battle/HudBands.h"

#include "app/ui/base/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BattleHudIds.h"
#include "landbattle/NameStack.h"

#include <algorithm>
#include <iterator>

using namespace BattleHud;

namespace {

// Read through a fight: the hero's and the teammates' cards, the boss's, the tasks, the clock, the combo, the round
// buttons at the top and the hints that stay up, of the automatic fight and of the teammates awaited. The sliding
// banners fade instead while something of the land is behind them.
constexpr int kParts[] = {kFace,          kHeroBuffs,     kFirstTeammate, kSecondTeammate, kBossPanel,
                          kBossBuffs,     kFirstTask,     kTimeLeft,      kTimeAdded,      kComboBackground,
                          kSettings,      kLeave,         kSpareButton,   kPauseAndLeave,  kAutoFight,
                          kAutoFightLabel, kAutoAttackOn, kAutoAttackOff, kAutoFightBand,  kAutoFightHint,
                          kTeamTip};
// These stand for the holder that they share with the rest of their card or counter.
constexpr int kHeldParts[] = {kFace, kFirstTask, kComboBackground};

bool isShown(const engine::Node& node) {
    for (const engine::Node* at = &node; at; at = at->getParent()) {
        if (!at->isVisible())
            return false;
    }
    return node.isRunning();
}

} // namespace

HudBands::HudBands(Views hud, SchedulerManager& scheduler)
    : Views(hud), m_frameTimer(scheduler.start(SchedulerManager::kEveryFrame, 0, [this](float) { update(); })) {
    for (const int id : kParts) {
        const View* view = find(id);
        engine::Node* node = view ? view->getNode() : nullptr;
        if (node && std::ranges::find(kHeldParts, id) != std::end(kHeldParts) && node->getParent())
            node = node->getParent();
        if (node)
            m_parts.push_back(node);
    }
}

HudBands::~HudBands() {
    NameStack::setHudBands({});
}

void HudBands::update() {
    const engine::Rect window({}, engine::Director::instance().getWindowSize());
    m_bands.clear();
    for (const engine::Node* part : m_parts) {
        if (!isShown(*part))
            continue;
        if (const engine::Rect box = engine::drawnBoundsOf(*part, {.counts = engine::isSeen}).intersection(window);
            !box.isEmpty())
            m_bands.push_back(box);
    }
    NameStack::setHudBands(m_bands);
}
