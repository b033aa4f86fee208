/*
 * Shows one star soul with its attributes now and at the next level, and offers the actions that
 * suit where it is. show() opens the window and passes the record to setStarInfo, which keeps a
 * copy, picks the buttons and fills the texts. Equipping and taking off go out as requests to
 * LogicDivine, while feeding hands the copy to GameSwallowExp. A refused action leaves the window
 * open, apart from equipping with no free slot, which closes it after the toast.
 */
#include "game/divinestar/GameShowStar.h"

#include "data/StarSoulRules.h"
#include "data/Tables.h"
#include "game/divinestar/GameSwallowExp.h"
#include "game/divinestar/SoulDisplay.h"
#include "logic/logicDivine/LogicDivine.h"
#include "scene/ModuleManager.h"
#include "util/CommonTexts.h"

#include <fmt/format.h>

namespace {

constexpr int kLayout = 10000045;
enum ViewId {
    kEquip = 1,
    kTakeOff = 2,
    kFeed = 3,
    kTitle = 4,
    kExperience = 5,
    kAttributes = 11,     // two of them
    kNextAttributes = 21, // likewise
    kBackdrop = 999,
};
enum Text { kNoFreeSlotText = 40261, kSameKindText = 40268 };

// Takes the first slot in table order that the hero has unlocked and that holds no soul. kAnySlot,
// which is 0, doubles as the answer for none.
int firstFreeSlot() {
    for (const auto& slot : allRows<CDatasetAstrology_equip_slot_unlockData>()) {
        if (soul::isUnlockedForHero(slot) && !LogicDivine::getSingleton()->getSoulInSlot(slot.id)) {
            return slot.id;
        }
    }
    return GameShowStar::kAnySlot;
}

const ModuleRegistration<GameShowStar> registration(MODULE_SHOW_STAR);

} // namespace

void GameShowStar::show(const StarSoulSaveInfo& record, int slot) {
    if (auto* window = open<GameShowStar>(MODULE_SHOW_STAR)) {
        window->setStarInfo(record, slot);
    }
}

GameShowStar::GameShowStar() : GameWindow(kLayout) {
    closeOnTap(kBackdrop);
    onTap(kEquip, [this] { equip(); });
    onTap(kTakeOff, [this] { takeOff(); });
    onTap(kFeed, [this] { feed(); });
}

void GameShowStar::setStarInfo(const StarSoulSaveInfo& record, int slot) {
    m_soul = record;
    m_slot = slot;
    // Experience souls count as being nowhere, so they get no buttons and are shown as a preview
    // even when they lie in storage.
    const StarSoulPlace place = record.typeId == soul::kExperienceSoulType ? StarSoulPlace::None : record.place.get();
    const bool owned = place == StarSoulPlace::Stored || place == StarSoulPlace::Equipped;
    setVisible(kEquip, place == StarSoulPlace::Stored);
    setVisible(kTakeOff, place == StarSoulPlace::Equipped);
    setVisible(kFeed, owned);
    showStarData(!owned);
}

void GameShowStar::showStarData(bool preview) const {
    const soul::Row* row = soul::rowOf(m_soul);
    if (!row) {
        return;
    }
    const Views views(root());
    soul::showParticle(views, row);
    soul::showInQuality(views, kTitle, fmt::format("{} Lv.{}", row->name, row->level), *row);
    setText(kExperience, fmt::format("{}/{}", preview ? 0 : m_soul.experience.get(),
                                     LogicDivine::getNextLvExp(row->level, row->quality)));
    const bool grows = row->level < soul::kTopLevel && row->type != soul::kExperienceSoulType;
    // Counts on the rows of one type having consecutive ids by level. Without a next row the
    // second column is blanked below.
    const soul::Row* next = grows ? findRow<soul::Row>(row->id + 1) : nullptr;
    for (int i = 0; i < std::ssize(row->attributes); ++i) {
        // View ids run on from the base: attribute 1 goes to view 12, and its next-level value to
        // view 22.
        setText(kAttributes + i, soul::attributeText(row->attributes[i]));
        setText(kNextAttributes + i, next ? soul::attributeText(next->attributes[i]) : "");
    }
    if (!grows) {
        setText(kAttributes, soul::experienceText());
    }
}

void GameShowStar::equip() {
    if (LogicDivine::getSingleton()->bSameTypeStarEquiped(m_soul.typeId)) {
        toastText(kSameKindText);
        return;
    }
    // A slot given by the caller is used as it is; the search runs just for kAnySlot.
    if (const int slot = m_slot != kAnySlot ? m_slot : firstFreeSlot(); slot != kAnySlot) {
        LogicDivine::getSingleton()->requestEquipStar(slot, m_soul.soulId);
    } else {
        toastText(kNoFreeSlotText);
    }
    close();
}

void GameShowStar::takeOff() {
    // The soul goes back into storage, so a free cell is needed first.
    if (LogicDivine::getSingleton()->getFreeStorage() <= 0) {
        toastText(soul::kStorageFullText);
        return;
    }
    LogicDivine::getSingleton()->requestGetoffStar(m_soul.soulId);
    close();
}

void GameShowStar::feed() {
    if (m_soul.level >= soul::kTopLevel) {
        toastText(soul::kTopLevelText);
        return;
    }
    // The slot window gives way to the feeding window, whose close button opens it again.
    ModuleManager::getSingleton()->closeModule(MODULE_SWALLOW_STAR);
    if (auto* window = open<GameSwallowExp>(MODULE_SWALLOW_EXP_STAR)) {
        window->setStarInfo(m_soul);
    }
    close();
}
