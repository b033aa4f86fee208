#include "game/effect/FightChange.h"

#include "app/ui/widget/RollBMFontView.h"
#include "engine/action/Actions.h"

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
    mover->stopAllActions();
    node->setPosition(*m_startPosition);
    node->setScale(1);
    if (change < 0) {
        createDown(*mover, change);
    } else {
        createUp(*mover, change);
    }
}

void FightChange::createUp(View& mover, int amount) {
    using namespace engine;
    roll({"qmgui/properites/fight+.png", "qmgui/properites/+.png", "battles/hero/yellow.fnt"}, amount);
    mover.runAction(sequence(show(), scaleBy(kPulseSeconds, kPulseScale), scaleBy(kPulseSeconds, 1 / kPulseScale),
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
