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

void collectShown(const std::vector<engine::Node*>& parts, std::vector<engine::Rect>& bands) {
    const engine::Rect window({}, engine::Director::instance().getWindowSize());
    bands.clear();
    for (const engine::Node* part : parts) {
        if (!isShown(*part))
            continue;
        if (const engine::Rect box = engine::drawnBoundsOf(*part, {.counts = engine::isSeen}).intersection(window);
            !box.isEmpty())
            bands.push_back(box);
    }
}

} // namespace

HudBands::HudBands(Views hud, SchedulerManager& scheduler, std::span<const int> parts, std::span<const int> held,
                   std::span<const int> controls)
    : Views(hud), m_frameTimer(scheduler.start(SchedulerManager::kEveryFrame, 0, [this](float) { update(); })) {
    for (const int id : parts) {
        const View* view = find(id);
        engine::Node* node = view ? view->getNode() : nullptr;
        if (node && std::ranges::find(held, id) != held.end() && node->getParent())
            node = node->getParent();
        if (node)
            m_parts.push_back(node);
    }
    for (const int id : controls) {
        if (const View* view = find(id); view && view->getNode())
            m_controls.push_back(view->getNode());
    }
    update();
}

HudBands::~HudBands() {
    NameStack::setHudBands({}, {});
}

void HudBands::update() {
    collectShown(m_parts, m_bands);
    collectShown(m_controls, m_controlBands);
    NameStack::setHudBands(m_bands, m_controlBands);
}
