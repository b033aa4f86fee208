#include "game/common/HudBands.h"

#include "app/ui/base/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "landbattle/NameStack.h"

#include <algorithm>

namespace {

bool isShown(const engine::Node& node) {
    for (const engine::Node* at = &node; at; at = at->getParent()) {
        if (!at->isVisible())
            return false;
    }
    return node.isRunning();
}

} // namespace

HudBands::HudBands(Views hud, SchedulerManager& scheduler, std::span<const int> parts, std::span<const int> held)
    : Views(hud), m_frameTimer(scheduler.start(SchedulerManager::kEveryFrame, 0, [this](float) { update(); })) {
    for (const int id : parts) {
        const View* view = find(id);
        engine::Node* node = view ? view->getNode() : nullptr;
        if (node && std::ranges::find(held, id) != held.end() && node->getParent())
            node = node->getParent();
        if (node)
            m_parts.push_back(node);
    }
    update();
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
