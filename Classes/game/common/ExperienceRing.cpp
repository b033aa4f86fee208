/*
 * Maps the share of the level's experience onto a radial progress timer. It is set once on
 * building and follows later gains only when updateExpProgress is called again.
 */
#include "game/common/ExperienceRing.h"

#include "app/ui/widget/NodeHostView.h"
#include "data/Tables.h"
#include "data/records/HeroRecords.h"
#include "engine/scene/Sprite.h"
#include "logic/logicHero/LogicHeroData.h"
#include "util/FileUtils.h"

namespace {

// The picture is an open arc.
constexpr float kStartDegrees = 95;
constexpr float kSpanDegrees = 220;
constexpr float kFullCircle = 360;

} // namespace

ExperienceRing::ExperienceRing(NodeHostView* host) {
    const auto picture = FileUtils::getAutoSprite("qmgui/battle/exp_progress.png");
    if (!host || !picture) {
        return;
    }
    m_ring = engine::makeRef<engine::ProgressTimer>(*picture);
    m_ring->setAnchorPoint(engine::kAnchorBottomLeft);
    m_ring->setReversed(true);
    host->setContent(m_ring);
    updateExpProgress();
}

void ExperienceRing::updateExpProgress() {
    const LogicHeroData& hero = *LogicHeroData::getSingleton();
    const auto* row = findRow<CDatasetExperienceData>(hero.getLevel());
    // A level without a row, or one that asks for no experience, shows an empty ring, and the
    // division below never meets zero.
    const bool known = row && row->nextLevelExperience > 0;
    const float share = known ? static_cast<float>(hero.experience) / static_cast<float>(row->nextLevelExperience) : 0;
    if (m_ring) {
        // The arc starts at 95 degrees: no experience gives 95/360 of kFull, half a level 205/360,
        // a full level 315/360.
        m_ring->setPercentage((kStartDegrees + kSpanDegrees * share) / kFullCircle * engine::ProgressTimer::kFull);
    }
}
