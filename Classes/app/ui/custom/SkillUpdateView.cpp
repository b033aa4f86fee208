/*
 * Stacks four hidden pictures in the view's node and replays a timed set of actions on them. The
 * constructor builds the layers once. play() stops and hides them, has them fitted to the view and
 * then starts one action per layer; a layout with a new size either refits them or starts a
 * running burst again. Fitting has to come before the actions, because the scaling multiplies
 * whatever scale it finds.
 */
#include "app/ui/custom/SkillUpdateView.h"

#include "app/ui/utils/Pictures.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

#include <fmt/core.h>

namespace {

constexpr int kLayerZ = 15;
constexpr float kRaysSize = 2;
constexpr float kLateStartSeconds = 0.2f;

engine::ActionPtr appear() {
    return engine::sequence(engine::show(), engine::fadeIn(0.1f));
}

engine::ActionPtr spin() {
    return engine::rotateBy(2, -480);
}

} // namespace

SkillUpdateView::SkillUpdateView(GameContext* context) : View(context) {
    for (std::size_t i = 0; i < m_layers.size(); ++i)
        m_layers[i] = addHiddenPicture(*getNode(), fmt::format("qmgui/skill/skillaction{}.png", i + 1), kLayerZ);
}

SkillUpdateView::SkillUpdateView(GameContext* context, const Attributes& attrs) : SkillUpdateView(context) {
    parseAttrs(attrs);
}

void SkillUpdateView::play() {
    using namespace engine;
    for (const auto& layer : m_layers) {
        // Stopping keeps a second burst from adding its turns and scales to the first. Hiding
        // matters for the layers that start 0.2 s late, which would otherwise show their old state
        // until then.
        layer->stopAllActions();
        layer->setVisible(false);
    }
    fitLayers();

    m_layers[kRays]->runAction(easeOut(spawn(sequence(appear(), scaleBy(0.8f, 0.6f), fadeOut(1)), spin()), 2));
    m_layers[kGlow]->runAction(sequence(delay(kLateStartSeconds), appear(), delay(0.5f), fadeOut(0.5f)));
    m_layers[kSwirl]->runAction(
        spawn(sequence(delay(kLateStartSeconds), appear(), scaleBy(0.5f, 1.05f), fadeOut(1)), easeOut(spin(), 4)));
    m_layers[kRing]->runAction(
        spawn(sequence(delay(kLateStartSeconds), appear(), fadeOut(1.5f)), easeOut(scaleBy(1, 2), 4)));
}

// The scaling works from the size at which it starts, so a burst that began before this size was known starts anew.
void SkillUpdateView::onLayout(float, float, float width, float height) {
    if (m_fittedSize == engine::Size(width, height))
        return;
    // The rays start without a delay and turn for 2 s, as long as any other layer is busy, so
    // their actions alone tell whether the burst is running.
    if (m_layers[kRays]->getActionCount() > 0)
        play();
    else
        fitLayers();
}

void SkillUpdateView::fitLayers() {
    m_fittedSize = {getWidth(), getHeight()};
    for (const auto& layer : m_layers) {
        layer->setPosition(m_fittedSize.center());
        stretchTo(*layer, m_fittedSize);
    }
    // Replaces the size the loop gave the rays. In a 60 x 60 view they start at 120 x 120 and
    // shrink by 0.6 to 72 x 72.
    stretchTo(*m_layers[kRays], m_fittedSize * kRaysSize);
}
