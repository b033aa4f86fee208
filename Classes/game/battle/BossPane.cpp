/*
 * Keeps the boss display in step with battle events. m_bossId and m_bossMaxHp describe the boss
 * being followed, and an event that does not match them can make follow() set up bar, face and
 * buffs afresh. When the health reaches 0, a timer hides the panel after the bar has had time to
 * drain. The warning banner and its alarm come at most once in the life of the pane.
 */
#include "game/battle/BossPane.h"

#include "app/ui/custom/BossProgress.h"
#include "app/ui/custom/SlicesView.h"
#include "app/ui/drawable/DrawableImage.h"
#include "app/ui/widget/ImageView.h"
#include "app/ui/widget/TextView.h"
#include "data/records/MonsterRecords.h"
#include "game/battle/BattleHudIds.h"
#include "game/battle/BuffRow.h"
#include "landbattle/entity/LandMonster.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicBuffer/LogicBufferMgr.h"
#include "logic/logicHero/LogicAttrib.h"
#include "scene/LandBattleScene.h"
#include "util/SoundManager.h"

#include <utility>

using namespace BattleHud;

namespace {
constexpr const char* kWarningPicture = "qmgui/battle/boss.png";
constexpr const char* kWarningBacking = "qmgui/9patch_bg/20.png";
constexpr engine::Size kBackingFactor{2.0f, 1.2f};
constexpr int kAlarmSound = 2299;
constexpr float kAlarmDelay = 0.7f;
constexpr float kDrainSeconds = 2.5f; // longer than the bar takes to drain from full
} // namespace

BossPane::BossPane(Views hud, LandBattleScene& scene) : Views(hud), m_scene(scene) {
    if (auto* bar = get<BossProgress>(kBossBar)) {
        bar->setBuddy(get<TextView>(kBossBarCount));
    }
    hide();
    subscribe(LogicBattle::getSingleton(), LogicBattle::kBossShown, {&BossPane::onBossShown, this});
    subscribe(LogicBattle::getSingleton(), LogicBattle::kBossEntered, {&BossPane::warn, this});
    subscribe(LogicAttrib::getSingleton(), LogicAttrib::kBossHpChanged, {&BossPane::onBossHpChanged, this});
    subscribe(LogicBufferMgr::getSingleton(), LogicBufferMgr::kBuffersChanged,
              [this](const LogicBufferMgr::BufferChangedEvent& event) {
                  // An id of 0 means that no boss is followed yet; changes on other entities are
                  // ignored.
                  if (m_bossId != 0 && event.entity->getObjectId() == m_bossId) {
                      showBuffs(*this, kBossBuffs, *event.entity);
                  }
              });
}

void BossPane::hide() const {
    setVisible(kBossPanel, false);
    setVisible(kBossBuffs, false);
}

void BossPane::onBossShown(const RoleAttrChangeEventArgs& event) {
    setVisible(kBossPanel, true);
    const LandMonster* boss = LogicEntityMgr::getSingleton()->getMonster(event.objectId);
    // The first boss is taken as it comes, and a later one only if it is bigger: after one with
    // 5000 health, one with 8000 takes over and one with 3000 does not.
    if (boss && (m_bossId == 0 || boss->getMaxHp() > m_bossMaxHp)) {
        follow(*boss);
    }
    m_scene.changeCameraToBoss(true);
}

void BossPane::onBossHpChanged(const RoleAttrChangeEventArgs& event) {
    const LandMonster* boss = LogicEntityMgr::getSingleton()->getMonster(event.objectId);
    // The server's figures come after the boss, and may give it another maximum than its row did here.
    if (event.objectId != m_bossId || (boss && boss->getMaxHp() != m_bossMaxHp)) {
        // Without its entity there is nothing to follow, and the event is dropped. Otherwise
        // follow() takes the health from the entity and not from the event.
        if (boss) {
            follow(*boss);
        }
    } else if (auto* bar = get<BossProgress>(kBossBar)) {
        // Also reached when the followed boss has no entity any more, so a final event of 0 still
        // drains the bar.
        bar->followHealth(static_cast<float>(event.value));
        // Further events at 0 must not start the drain timer again.
        if (event.value <= 0 && !m_fallen) {
            fallen();
        }
    }
}

// A fallen boss draws near no more, and its bar goes once it has drained.
void BossPane::fallen() {
    if (auto* banner = get<SlicesView>(kBossWarning)) {
        banner->finish();
    }
    m_alarm = {};
    m_fallen = true;
    m_drained = m_scene.getSchedulerManager().start(SchedulerManager::kOnce, kDrainSeconds, [this](float) {
        // follow() clears the flag, so a boss taken up within these 2.5 seconds keeps its panel.
        if (m_fallen) {
            hide();
        }
    });
}

void BossPane::follow(const LandMonster& boss) {
    m_fallen = false;
    m_bossId = boss.getObjectId();
    // Kept for comparison in onBossHpChanged: if 5000 is stored and the entity later says 8000,
    // the bar is set up again with the new maximum.
    m_bossMaxHp = boss.getMaxHp();
    const CDatasetRes_enemyData& display = boss.getDisplayRow();
    if (auto* bar = get<BossProgress>(kBossBar)) {
        bar->resetProgress(static_cast<float>(m_bossMaxHp), static_cast<float>(boss.getHp()), display.hpBarCount);
    }
    if (auto* face = get<ImageView>(kBossFace)) {
        auto* picture = DrawableImage::create(face->getContext(), display.faceImage);
        picture->setFlip(true, false);
        face->setImage(picture, true);
    }
    showBuffs(*this, kBossBuffs, boss);
}

void BossPane::warn() {
    auto* banner = get<SlicesView>(kBossWarning);
    // The exchange stands first so that it runs in either case; the one warning is used up even if
    // the layout has no banner.
    if (std::exchange(m_bossAppeared, true) || !banner) {
        return;
    }
    using enum SlicesView::PlayType;
    banner->setBackingWidthFactor(kBackingFactor.width);
    banner->setBackingHeightFactor(kBackingFactor.height);
    banner->setImage(kWarningPicture, kWarningBacking);
    banner->setPlayType(SlideIn, Twinkle, SlideOut);
    banner->play();
    m_alarm = m_scene.getSchedulerManager().start(SchedulerManager::kOnce, kAlarmDelay,
                                                  [](float) { SoundManager::instance()->playEffectByID(kAlarmSound); });
}
