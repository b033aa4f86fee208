/*
 * Turns star-soul records and rows into texts and views for the windows of this module. rowOf
 * leads from a saved record to its table row, and the show functions build on one another:
 * showSoulWithLevel calls showSoul, which calls showParticle. They accept a null row and then
 * clear what the cell showed, so reused cells keep nothing of their former soul.
 */
#include "game/divinestar/SoulDisplay.h"

#include "app/DisplayManager.h"
#include "app/ui/widget/NodeHostView.h"
#include "data/StarSoulRules.h"
#include "data/Tables.h"
#include "engine/scene/ParticleSystem.h"
#include "logic/logicDivine/LogicDivine.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/PropUtil.h"

#include <fmt/format.h>

namespace soul {

const Row* rowOf(const StarSoulSaveInfo& record) {
    return findRow<Row>(rowId(record.typeId, record.level));
}

bool isUnlockedForHero(const CDatasetAstrology_equip_slot_unlockData& slot) {
    const LogicHeroData* hero = LogicHeroData::getSingleton();
    return isUnlocked(slot, hero->getLevel(), hero->getVipLevel());
}

std::string attributeText(const StarSoulAttribute& attribute) {
    if (attribute.typeBit == 0 || attribute.value == 0) {
        return {};
    }
    return fmt::format("{} +{}", LogicDivine::getStarAttrType(attribute.typeBit), attribute.value);
}

std::string experienceText() {
    constexpr int kShownExperience = 100;
    return attributeText({kExperience, kShownExperience});
}

// Joins the texts that are not empty, putting two spaces after each one, the last included.
// Experience souls get their experience text as a third entry.
std::string attributeList(const Row& row) {
    std::string list;
    for (const std::string& text : {attributeText(row.attributes[0]), attributeText(row.attributes[1]),
                                    row.type == kExperienceSoulType ? experienceText() : ""}) {
        if (!text.empty()) {
            list += text + "  ";
        }
    }
    return list;
}

void showInQuality(Views views, int id, std::string_view text, const Row& row) {
    views.setText(id, text);
    views.setTextColor(id, PropUtil::qualityToColor3B(row.quality));
}

void showParticle(Views cell, const Row* row) {
    // A soul is seen at once, instead of being emitted bit by bit.
    constexpr int kRunInSteps = 12;
    // 12 steps of 0.2 seconds run the effect 2.4 seconds ahead before it is shown.
    constexpr float kRunInStepSeconds = 0.2f;
    auto* host = cell.get<NodeHostView>(kParticle);
    if (!host) {
        return;
    }
    engine::RefPtr<engine::ParticleSystem> particle;
    // The row is tested first, so a null one is not dereferenced. Without a row or an effect,
    // particle stays null and setContent clears the host.
    if (row && (particle = LogicDivine::getStarParticle(row->type, row->quality, row->level))) {
        const LayoutParams& box = host->getLayoutParams();
        particle->setPosition(engine::Size(box.width, box.height).center() / displayScale());
        for (int step = 0; step < kRunInSteps; ++step) {
            particle->update(kRunInStepSeconds);
        }
    }
    host->setContent(particle);
}

void showSoul(Views cell, const Row* row) {
    showParticle(cell, row);
    cell.setVisible(kName, row != nullptr);
    if (row) {
        showInQuality(cell, kName, row->name, *row);
    }
}

void showSoulWithLevel(Views cell, const Row* row, std::string_view levelPrefix) {
    showSoul(cell, row);
    // Prefix "Lv." and level 5 give "Lv.5".
    cell.setText(kLevel, row ? fmt::format("{}{}", levelPrefix, row->level) : "");
}

} // namespace soul
