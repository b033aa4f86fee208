#include "game/effect/FightChange.h"

#include "app/ui/widget/RollBMFontView.h"
#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "game/common/OffNames.h"

#include <algorithm>
#include <cstdlib>

struct FightChange::Look {
    std::string_view caption;
    std::string_view sign;
    std::string_view font;
};

namespace {

constexpr int kLayout = 10000069;
constexpr float kNumberScale = 2;
constexpr float kPulseScale = 2;
constexpr float kPulseSeconds = 0.0495f;
constexpr engine::Point kRise{0, 100};
constexpr float kRiseSeconds = 1.001f;
constexpr float kLossSeconds = 1.1f;

const ModuleRegistration<FightChange> registration(MODULE_FIGHT_CHANGE);

} // namespace

FightChange::FightChange() : GameWindow(kLayout, kPlain) {
    if (View* number = get(kNumber)) {
        number->getNode()->setScale(kNumberScale);
    }
}

void FightChange::playEffect(int change) {
    View* mover = get(kMover);
    if (!mover) {
        return;
    }
    engine::Node* node = mover->getNode();
    m_startPosition = m_startPosition.value_or(node->getPosition());
    m_startPlace = m_startPlace.value_or(mover->getLayoutParams());
    mover->stopAllActions();
    mover->setLayoutParams(*m_startPlace);
    node->setPosition(*m_startPosition);
    node->setScale(1);
    keepOffNames(*mover, change >= 0);
    mover->requestLayout(false);
    if (change < 0) {
        createDown(*mover, change);
    } else {
        createUp(*mover, change);
    }
}

// The band opens across the middle of the window, where the names over heads stand in the town: it starts the shortest
// way from there that keeps what it sweeps, its pulse and its rise for a gain, off every name and within the window;
// failing that, what it sweeps after the pulse, and its pulse swells only as far as keeps off them; failing that, it
// stays.
void FightChange::keepOffNames(View& mover, bool rises) {
    engine::Node& node = *mover.getNode();
    const engine::Node* parent = node.getParent();
    if (!parent)
        return;
    const engine::Rect window({}, engine::Director::instance().getWindowSize());
    const engine::Rect still = node.getWorldBoundingBox();
    const engine::Point start = parent->convertToWorldSpace(node.getPosition());
    const engine::Point risen = parent->convertToWorldSpace(node.getPosition() + kRise);
    const engine::Rect swept = rises ? still.united(still.translated(risen - start)) : still;
    node.setScale(kPulseScale);
    const engine::Rect pulse = rises ? node.getWorldBoundingBox() : still;
    node.setScale(1);
    // Only the band's height has to find room: it may be as wide as the window.
    const auto across = [&window](engine::Rect area) {
        area.x = std::max(area.x, window.x);
        area.width = std::min(area.maxX(), window.maxX()) - area.x;
        return area;
    };
    std::optional<engine::Point> by = moveOffNames(across(swept.united(pulse)), true);
    if (!by)
        by = moveOffNames(across(swept), true);
    if (by)
        pinMovedBy(mover, *by);
    m_pulseScale = rises ? pulseOffNames(node) : 1;
}

float FightChange::pulseOffNames(engine::Node& band) const {
    constexpr float kStep = 0.05f;
    float scale = kPulseScale;
    for (; scale > 1; scale -= kStep) {
        band.setScale(scale);
        const bool clear = !meetsNames(band.getWorldBoundingBox());
        band.setScale(1);
        if (clear)
            break;
    }
    return std::max(scale, 1.0f);
}

void FightChange::createUp(View& mover, int amount) {
    using namespace engine;
    roll({"qmgui/properites/fight+.png", "qmgui/properites/+.png", "battles/hero/yellow.fnt"}, amount);
    mover.runAction(sequence(show(), scaleBy(kPulseSeconds, m_pulseScale), scaleBy(kPulseSeconds, 1 / m_pulseScale),
                             moveBy(kRiseSeconds, kRise), engine::hide()));
}

void FightChange::createDown(View& mover, int amount) {
    using namespace engine;
    roll({"qmgui/properites/fight-.png", "qmgui/properites/-.png", "battles/hero/red.fnt"}, amount);
    mover.runAction(sequence(show(), delay(kLossSeconds), engine::hide()));
}

void FightChange::roll(const Look& look, int amount) {
    setImage(kCaption, look.caption);
    setImage(kSign, look.sign);
    if (auto* number = get<RollBMFontView>(kNumber)) {
        number->setFontFile(look.font);
        number->rollNumber(0, static_cast<std::uint64_t>(std::llabs(amount)));
    }
}
