/*
 * Shows the combo count in one of two looks. The area's events merely store the latest count in
 * m_newCount; the timer that runs every frame takes it out, chooses the look and starts the pop,
 * so later events of a frame replace earlier ones.
 */
#include "game/battle/ComboCounter.h"

#include "app/ui/widget/BMFontView.h"
#include "engine/action/Actions.h"
#include "game/battle/BattleHudIds.h"
#include "logic/logicArea/LogicArea.h"

#include <utility>

using namespace BattleHud;

namespace {
constexpr int kLongCombo = 100;
constexpr float kPopStepSeconds = 0.05f;
} // namespace

// The instances are static constants in updateCombo(), so m_look may keep a pointer to one and
// looks can be compared by address.
struct ComboCounter::Look {
    ViewId counter;
    const char* background;
    const char* word;
    float popScale;
};

ComboCounter::ComboCounter(Views hud, SchedulerManager& scheduler)
    : Views(hud), m_frameTimer(scheduler.start(SchedulerManager::kEveryFrame, 0, [this](float) { updateCombo(); })) {
    setLook(nullptr);
    for (const auto event : {LogicArea::kComboBegan, LogicArea::kComboGrew, LogicArea::kComboEnded}) {
        subscribe(LogicArea::getSingleton(), event, [this](const EventAreaCarom& combo) { m_newCount = combo.count; });
    }
}

void ComboCounter::updateCombo() {
    static constexpr Look kShort{kComboSmall, "qmgui/battle/combo/hurt_bg.png", "qmgui/battle/combo/combo.png", 2};
    static constexpr Look kLong{kComboLarge, "qmgui/battle/combo/hurt_bg_r.png", "qmgui/battle/combo/combo_r.png",
                                1.5f};
    if (!m_newCount) {
        return;
    }
    const int count = *std::exchange(m_newCount, std::nullopt);
    // A count of 0 or less hides the counter, 1 to 99 take the short look, and 100 and above the
    // long one.
    const Look* look = count <= 0 ? nullptr : count < kLongCombo ? &kShort : &kLong;
    if (look != m_look) {
        setLook(look);
    }
    if (auto* counter = look ? get<BMFontView>(look->counter) : nullptr) {
        counter->setText(std::to_string(count), false);
        // A pop may still be running. scaleBy() multiplies the scale it finds, so without the stop
        // and the reset to 1, quick hits would make the number grow from pop to pop.
        counter->stopAllActions();
        counter->getNode()->setScale(1);
        counter->runAction(engine::sequence(engine::scaleBy(kPopStepSeconds, look->popScale),
                                            engine::delay(kPopStepSeconds), engine::scaleTo(kPopStepSeconds, 1)));
    }
}

void ComboCounter::setLook(const Look* look) {
    m_look = look;
    for (const ViewId counter : {kComboSmall, kComboLarge}) {
        setVisible(counter, look && look->counter == counter);
    }
    setVisible(kComboBackground, look != nullptr);
    setVisible(kComboWord, look != nullptr);
    if (look) {
        setImage(kComboBackground, look->background);
        setImage(kComboWord, look->word);
    }
}
