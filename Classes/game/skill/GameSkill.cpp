/*
 * Lists the skills of the hero's career and lets the player learn, raise and equip the selected
 * one. m_row picks the skill; learntSkill, shownSkill and nextStep turn it into the level owned,
 * the level displayed and the level that would be bought. The learn button runs LogicSkillPlayer's
 * checks, which end in a message, an offer of gold or diamonds, a question or a request. The
 * display follows when kLearnt, kRaised or kEquipped arrives. m_burstDue and m_flashDue carry an
 * effect over to the next drawing of the selected row.
 */
#include "game/skill/GameSkill.h"

#include "app/ui/custom/SkillUpdateView.h"
#include "app/ui/widget/GridView.h"
#include "battle/action/AnimAction.h"
#include "data/Tables.h"
#include "data/records/SkillRecords.h"
#include "engine/action/Actions.h"
#include "game/common/Hints.h"
#include "game/common/PriceCheck.h"
#include "landbattle/skill/CSkill.h"
#include "logic/logicGuide/LogicBeginner.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicSkillMgr/LogicSkillPlayer.h"
#include "util/CommonTexts.h"
#include "util/SoundManager.h"

#include <fmt/format.h>
#include <utility>

namespace {

constexpr int kLayout = 10000168;
constexpr int kRowLayout = 10000167;

enum ViewId {
    kClose = 12,
    kLastSlotButton = 16,
    kLearnCaption = 17,
    kSlotHint = 163, // over the last slot
    kGrid = 99,
    kDescription = 400,
    kNextDescription = 401,
    kName = 600,
    kLevel = 601,
    kGoldCost = 602,
    kDiamondCost = 603,
    kLearn = 605,
    kNextTitle = 4011,
    kEffectHost = 6011,
    kGoldIcon = 6022,
    kDiamondIcon = 6033,
    kNextPanel = 6044,
    kNormalTab = 50000,
    kArenaTab = 60000,
};

enum RowViewId {
    kRowLevel = 101,
    kRowSlot = 102,
    kRowName = 103,
    kRowLock = 104,
    kRowSelection = 105,
    kRowUnlearnt = 106,
    kRowIcon = 107,
    kRowBurst = 108,
    kRowArrow = 109,
    kRowHint = 111,
    kRowFlash = 1021,
    kRowBadge = 1022,
};

// Ties an equipment slot to its button, to the icon of the skill in it and to the view that
// flashes when it is filled.
struct Slot {
    SKILL_POSITION position;
    int button;
    int icon;
    int flash;
};

constexpr Slot kSlots[] = {
    {kSkillSlot1, 13, 10000, 131},
    {kSkillSlot2, 14, 20000, 141},
    {kSkillSlot3, 15, 30000, 151},
    {kSkillSlot4, kLastSlotButton, 40000, 161},
};

enum Text {
    kNoSkillText = 40095,
    kNoNextLevelText = 40098,
    kLearnFirstText = 40099,
    kLearnText = 40100,
    kRaiseText = 40101,
    kSlotLockedText = 40102,
    kSlotText = 40103,
    kSpendText = 40191,
    kNextLevelText = 40194,
    kLastLevelText = 40195,
    kUnlearntText = 40211,
    kNeedsLevelText = 40241,
    kLevelText = 50000,
};

enum Tip { kLearntTip = 900, kRaisedTip = 901, kNoGoldTip = 904, kLevelTooLowTip = 905, kEquippedTip = 908 };

// The grid always asks for this many rows; fillRow hides those for which the career has no skill.
constexpr int kRows = 11;
constexpr int kFirstGroup = 4;
constexpr int kGroupsPerCareer = 100;
constexpr int kTopLevel = 5;
// The hero level from which the fourth slot can be used.
constexpr int kLastSlotLevel = 9;
constexpr int kSelectSound = 56;
constexpr int kGainSound = 700001;
constexpr int kLevelUpEffect = 500035;
constexpr int kHintEffect = 500037;
// Both the length of the flash in a row and the wait before the level text changes after a gain.
constexpr float kEffectSeconds = 1.3f;

LogicSkillPlayer& skills() {
    return *LogicSkillPlayer::getSingleton();
}

LogicHeroData& hero() {
    return *LogicHeroData::getSingleton();
}

// If the icon is not in the table, the view keeps the picture it has.
void showIcon(Views views, int id, const CDatasetSkillData& skill) {
    if (const auto* icon = findRow<CDatasetRes_skilliconData>(skill.iconId)) {
        views.setImage(id, icon->image);
    }
}

void flash(View* view, float seconds) {
    if (view) {
        // Ends a flash that is still running, so that two do not work on the same view at once.
        view->stopAllActions();
        view->runAction(engine::sequence(engine::show(), engine::fadeOut(seconds), engine::hide()));
    }
}

const ModuleRegistration<GameSkill> registration(MODULE_SKILL);

} // namespace

GameSkill::GameSkill() : GameWindow(kLayout), m_career(hero().getCareer()) {
    onTap(kClose, [this] {
        LogicGuide::getSingleton()->nextStep();
        close();
    });
    onTap(kLearn, [this] {
        LogicGuide::getSingleton()->nextStep();
        learnOrRaise();
    });
    onTap(kNormalTab, [this] { selectValues(SkillValues::Normal); });
    onTap(kArenaTab, [this] { selectValues(SkillValues::Arena); });
    for (const Slot& slot : kSlots) {
        // The slot is captured by reference, which holds because kSlots lasts as long as the
        // program.
        onTap(slot.button, [this, &slot] {
            if (slot.position == kSkillSlot3) {
                // The guide moves on before equip runs, and so even when the equipping is then
                // refused.
                LogicGuide::getSingleton()->nextStep();
            }
            equip(slot.position);
        });
    }
    setItems(
        kGrid, kRowLayout, [] { return kRows; }, [this](Views row, int position) { fillRow(row, position); });
    onItemTap(kGrid, [this](int position) {
        LogicGuide::getSingleton()->nextStep();
        selectRow(position);
    });
    subscribe(LogicGuide::getSingleton(), LogicGuide::kDisableScroll, [this] { lockGrid(true); });
    subscribe(LogicGuide::getSingleton(), LogicGuide::kEnableScroll, [this] { lockGrid(false); });
    subscribe(&skills(), LogicSkillPlayer::kLearnt,
              [this](const SkillEventArgs& args) { onSkillGained(args.skillId, false); });
    subscribe(&skills(), LogicSkillPlayer::kRaised,
              [this](const SkillEventArgs& args) { onSkillGained(args.skillId, true); });
    subscribe(&skills(), LogicSkillPlayer::kEquipped, {&GameSkill::onEquipped, this});

    // The events report only later changes, so the first state is drawn here. selectValues also
    // fills in the description through updateContentInfo.
    updateBtnStatus();
    selectValues(SkillValues::Normal);
    updateSkillLevelText();
    updateSkillEquipInfo();
}

GameSkill::~GameSkill() {
    // onOpen hands this window's pointer to LogicGuide, so it has to be withdrawn before the
    // window is gone.
    LogicGuide::getSingleton()->unRegisterComponent(this);
}

void GameSkill::onOpen() {
    GameWindow::onOpen();
    LogicGuide::getSingleton()->registerComponent(this);
}

void GameSkill::lockGrid(bool locked) {
    if (auto* grid = get<GridView>(kGrid)) {
        grid->setScrollLocked(locked);
    }
}

// Takes the group without its career part, so group 7 means row 3. It scrolls there and marks the
// row with the arrow but does not select it; selecting a row removes the arrow.
void GameSkill::setTaskGroupSkill(int group) {
    m_taskRow = group - kFirstGroup;
    if (auto* grid = get<GridView>(kGrid)) {
        grid->setJumpIndex(*m_taskRow);
        grid->notifyDataChanged();
    }
}

int GameSkill::groupOf(int row) const {
    // Career 2 and row 3 give group 2 * 100 + 4 + 3 = 207.
    return m_career * kGroupsPerCareer + kFirstGroup + row;
}

// Null means that the hero has not learnt the skill of that row, and the rest of the window tells
// learnt from unlearnt by this.
const CDatasetSkillData* GameSkill::learntSkill(int row) const {
    const CSkill* skill = skills().getSkillBygroup(groupOf(row));
    return skill ? skill->getInfo() : nullptr;
}

const CDatasetSkillData* GameSkill::shownSkill(int row) const {
    const auto* learnt = learntSkill(row);
    // An unlearnt skill is represented by its first level, the first id of its group. The result
    // is null when the career has no skill for this row.
    return learnt ? learnt : findRow<CDatasetSkillData>(groupOf(row) * CSkill::kIdsPerGroup + 1);
}

const CDatasetSkillData* GameSkill::nextStep() const {
    const auto* learnt = learntSkill(m_row);
    // The levels of a skill have consecutive ids, so the next one is id + 1. For an unlearnt skill
    // the step is the first level itself, whose price is that of learning. The id alone does not
    // tell whether the top has been passed, so updateContentInfo also checks the level.
    return learnt ? findRow<CDatasetSkillData>(learnt->id + 1) : shownSkill(m_row);
}

void GameSkill::fillRow(Views row, int position) {
    const auto* skill = shownSkill(position);
    row.root()->setVisible(skill != nullptr, false);
    if (!skill) {
        return;
    }
    const bool learnt = learntSkill(position) != nullptr;
    // checkUnlockSkill returns a set of bits, and only the one for the hero's level counts as a
    // lock here. A skill refused for another reason shows as unlearnt but without the lock.
    const bool locked =
        !learnt && (LogicSkillPlayer::checkUnlockSkill(skill->id) & LogicSkillPlayer::kLevelTooLow) != 0;
    const SKILL_POSITION slot = learnt ? skills().getSkillPosByid(skill->id) : kSkillSlotNone;
    row.setText(kRowName, skill->name);
    showIcon(row, kRowIcon, *skill);
    if (locked) {
        row.setText(kRowLevel, fmt::format("{} {}", clientText(kNeedsLevelText), skill->requiredLevel));
    } else {
        row.setText(kRowLevel,
                    learnt ? fmt::format("{} {}", clientText(kLevelText), skill->level) : clientText(kUnlearntText));
    }
    row.setText(kRowSlot, clientText(kSlotText, slot));
    row.setVisible(kRowSlot, slot != kSkillSlotNone);
    row.setVisible(kRowBadge, slot != kSkillSlotNone);
    row.setVisible(kRowLock, locked);
    row.setVisible(kRowUnlearnt, !learnt);
    row.setVisible(kRowSelection, position == m_row);
    // An empty m_taskRow equals no position, so without a task no row shows the arrow.
    row.setVisible(kRowArrow, position == m_taskRow);

    // A learnt skill gets the hint when checkUpLevelSkillByLevel allows raising it, an unlearnt
    // one as soon as the hero's level does not lock it.
    const bool mayGrow = learnt ? skills().checkUpLevelSkillByLevel(skill->id) == LogicSkillPlayer::kAllowed : !locked;
    if (View* hint = row.get(kRowHint)) {
        // A refilled row may still run the hint of its last filling, so the effect is removed
        // before it is decided whether to start a new one.
        hint->removeEffect();
        if (mayGrow) {
            hint->runEffect(AnimAction::createLoopCActionByEffectID(kHintEffect));
        }
    }
    if (position == m_row) {
        playRowEffects(row);
    }
}

void GameSkill::playRowEffects(Views row) {
    // The flag is cleared as it is read, so one gain plays one burst however often the row is
    // refilled. The view is tested first, which leaves the flag set if the row has no burst view.
    if (auto* burst = row.get<SkillUpdateView>(kRowBurst); burst && std::exchange(m_burstDue, false)) {
        burst->play();
    }
    if (std::exchange(m_flashDue, false)) {
        flash(row.get(kRowFlash), kEffectSeconds);
    }
}

void GameSkill::selectRow(int row) {
    // Set before the updates below, since they all read the selected skill through m_row.
    m_row = row;
    m_taskRow.reset();
    updateBtnStatus();
    updateContentInfo();
    updateSkillLevelText();
    refreshList(kGrid);
    SoundManager::instance()->playEffectByID(kSelectSound);
}

void GameSkill::selectValues(SkillValues values) {
    m_values = values;
    selectOnly({kNormalTab, kArenaTab}, values == SkillValues::Normal ? kNormalTab : kArenaTab);
    updateContentInfo();
}

void GameSkill::updateBtnStatus() const {
    const auto* skill = shownSkill(m_row);
    const bool learnt = learntSkill(m_row) != nullptr;
    for (const Slot& slot : kSlots) {
        if (View* button = get(slot.button)) {
            // Only a learnt skill can be put into a slot, so the slot buttons are dead while an
            // unlearnt one is selected.
            button->setClickable(learnt);
        }
    }
    // Below level 9 the button's selected look marks the slot as closed. It can still be tapped
    // with a learnt skill selected, and equip then explains the level needed.
    setSelected(kLastSlotButton, hero().getLevel() < kLastSlotLevel);
    setTwinkling(get<BlinkBox>(kSlotHint), learnt && LogicBeginner::getSingleton()->skillUnlockHint);
    // A learnt skill keeps the button for raising. An unlearnt one gets it only when
    // checkUnlockSkill has nothing against it.
    setVisible(kLearn,
               learnt || (skill && LogicSkillPlayer::checkUnlockSkill(skill->id) == LogicSkillPlayer::kAllowed));
    // When learnt is true shownSkill has returned that learnt skill, so the pointer is not null
    // where it is read.
    setEnabled(kLearn, !learnt || skill->level != kTopLevel);
    setText(kLearnCaption, clientText(learnt ? kRaiseText : kLearnText));
}

void GameSkill::updateContentInfo() const {
    const auto* skill = shownSkill(m_row);
    if (!skill) {
        return;
    }
    const auto* step = nextStep();
    // No next level is shown from level 5 on, nor when the row after the current id lies above
    // level 5. A missing step passes this test, which is why the visibility below asks for the
    // step as well.
    const bool grows = skill->level != kTopLevel && (!step || step->level <= kTopLevel);
    const bool last = (skills().checkUplevelSkill(skill->id) & LogicSkillPlayer::kNoNextLevel) != 0;
    setText(kName, skill->name);
    setText(kDescription, layoutSkillContent(*skill, m_values));
    setText(kNextTitle, clientText(last ? kLastLevelText : kNextLevelText));
    setVisible(kNextDescription, grows && step);
    setVisible(kNextPanel, grows && step);
    if (step) {
        showSkillInfo(*step);
    }
}

void GameSkill::showSkillInfo(const CDatasetSkillData& step) const {
    setText(kNextDescription, layoutNextSkillContent(step, m_values, hero().getLevel()));
    setText(kGoldCost, layoutSkillCost(step.goldCost, static_cast<std::int64_t>(hero().gold)));
    setText(kDiamondCost, layoutSkillCost(step.diamondCost, hero().diamonds));
    // Without a gold price only the icon goes and the number stays; without a diamond price both
    // go.
    setVisible(kGoldIcon, step.goldCost > 0);
    setVisible(kDiamondCost, step.diamondCost > 0);
    setVisible(kDiamondIcon, step.diamondCost > 0);
}

void GameSkill::updateSkillLevelText() const {
    const auto* learnt = learntSkill(m_row);
    setText(kLevel, learnt ? fmt::format("Lv {}", learnt->level) : clientText(kUnlearntText));
}

void GameSkill::updateSkillEquipInfo() const {
    for (const Slot& slot : kSlots) {
        const CSkill* skill = skills().getSkillByPos(slot.position);
        // A slot that has lost its skill must hide the old icon, so the visibility is set for
        // empty slots too.
        setVisible(slot.icon, skill != nullptr);
        if (skill) {
            showIcon(Views(root()), slot.icon, *skill->getInfo());
        }
    }
}

void GameSkill::showUpLevelEffect() {
    if (View* host = get(kEffectHost)) {
        host->removeEffect();
        host->runEffect(engine::sequence(AnimAction::createByEffectID(kLevelUpEffect), engine::hide()));
    }
    // The old level stays on show until the effect has run for 1.3 seconds. The row is read only
    // then, so the text belongs to whatever skill is selected at that moment.
    after(kEffectSeconds, [this] {
        using namespace engine;
        updateSkillLevelText();
        if (View* level = get(kLevel)) {
            // The text grows to double size, hops four times, stays for a second and shrinks back
            // to its normal size.
            level->runAction(sequence(easeBackOut(scaleTo(0.1f, 2)), jumpBy(0.05f, {}, 5, 4), delay(1),
                                      easeBackOut(scaleTo(0.1f, 1))));
        }
    });
}

void GameSkill::learnOrRaise() {
    if (!shownSkill(m_row)) {
        toastText(kNoSkillText);
    } else if (learntSkill(m_row)) {
        advanceSkillErrorType();
    } else {
        learnSkillErrorType();
    }
}

void GameSkill::learnSkillErrorType() {
    // The refusal is a set of bits, so several reasons can hold at once. Gold is tested before
    // diamonds: a hero short of both is offered gold first.
    const unsigned refusal = skills().checkLearnSkill(shownSkill(m_row)->id);
    if (refusal == 0) {
        askOrTakeStep();
    } else if ((refusal & LogicSkillPlayer::kNotEnoughGold) != 0) {
        offerGold();
    } else if ((refusal & LogicSkillPlayer::kNotEnoughDiamonds) != 0) {
        // The question is put even though the diamonds are short; takeStep checks again after the
        // answer and then offers diamonds.
        askToSpend();
    }
}

void GameSkill::advanceSkillErrorType() {
    // Reasons that no purchase can remove. They are tested before the money, so a hero who is too
    // low in level and also short of gold is told about the level and not sent to buy gold.
    constexpr unsigned kBeyondMoney =
        LogicSkillPlayer::kNoNextLevel | LogicSkillPlayer::kNotLearntToRaise | LogicSkillPlayer::kLevelTooLow;
    const unsigned refusal = skills().checkUplevelSkill(shownSkill(m_row)->id);
    if (refusal == 0) {
        askOrTakeStep();
    } else if ((refusal & kBeyondMoney) != 0) {
        explainRaiseRefusal(refusal);
    } else if ((refusal & LogicSkillPlayer::kNotEnoughGold) != 0) {
        offerGold();
    } else if ((refusal & LogicSkillPlayer::kNotEnoughDiamonds) != 0) {
        askToSpend();
    }
}

void GameSkill::offerGold() const {
    toastTip(kNoGoldTip);
    openGoldOffer();
}

// A step that costs diamonds needs the player's consent first; one that costs only gold is taken
// at once.
void GameSkill::askOrTakeStep() {
    if (const auto* step = nextStep(); step && step->diamondCost > 0) {
        askToSpend();
    } else {
        takeStep();
    }
}

void GameSkill::askToSpend() {
    if (const auto* step = nextStep(); step && step->diamondCost > 0) {
        ask({.message = clientText(kSpendText, step->diamondCost),
             .right = {{.action = [this] { takeStep(); }, .green = true}}});
    }
}

// The hero's money may have changed while the question was open.
void GameSkill::takeStep() {
    const int id = shownSkill(m_row)->id;
    const bool learnt = learntSkill(m_row) != nullptr;
    // Learning and raising have separate checks, and the one used must match the request sent
    // below.
    const unsigned refusal = learnt ? skills().checkUplevelSkill(id) : skills().checkLearnSkill(id);
    if ((refusal & LogicSkillPlayer::kNotEnoughDiamonds) != 0) {
        offerDiamonds();
    } else if (!learnt) {
        skills().doLearnSkill(id);
    } else if (refusal == 0) {
        skills().doUplevelSkill(id);
    }
}

// When several reasons hold, only the first in this order is told. The level message needs the
// next step for its number, so it is left out if there is none.
void GameSkill::explainRaiseRefusal(unsigned refusal) const {
    if ((refusal & LogicSkillPlayer::kNoNextLevel) != 0) {
        toastText(kNoNextLevelText);
    } else if ((refusal & LogicSkillPlayer::kNotLearntToRaise) != 0) {
        toastText(kLearnFirstText);
    } else if (const auto* step = nextStep(); step && (refusal & LogicSkillPlayer::kLevelTooLow) != 0) {
        toastTip(kLevelTooLowTip, step->requiredLevel);
    }
}

void GameSkill::equip(SKILL_POSITION slot) {
    const auto* skill = learntSkill(m_row);
    // The hint ends with a tap on the last slot whether or not the equipping succeeds, so this
    // comes before the level check.
    if (slot == kSkillSlot4 && LogicBeginner::getSingleton()->endSkillUnlockHint()) {
        setTwinkling(get<BlinkBox>(kSlotHint), false);
    }
    if (slot == kSkillSlot4 && hero().getLevel() < kLastSlotLevel) {
        toastText(kSlotLockedText, kLastSlotLevel);
    } else if (skill && skills().doEquipSkill(skill->id, slot, true) == LogicSkillPlayer::kAllowed) {
        toastTip(kEquippedTip);
        updateSkillEquipInfo();
    }
}

void GameSkill::onSkillGained(int skillId, bool raised) {
    const CSkill* gained = skills().getSkillByid(skillId);
    if (!gained) {
        return;
    }
    const CDatasetSkillData& skill = *gained->getInfo();
    Toast::make(raised ? tipText(kRaisedTip, skill.name, skill.level) : tipText(kLearntTip, skill.name));
    // Must be set before the refresh, because the filling of the selected row is what plays the
    // burst and clears the flag.
    m_burstDue = true;
    refreshList(kGrid);
    SoundManager::instance()->playEffectByID(kGainSound);
    updateContentInfo();
    updateBtnStatus();
    // Changes the level text itself after its delay, which is why updateSkillLevelText is not
    // called here directly.
    showUpLevelEffect();
}

// Flashes the slot that was filled and, through m_flashDue, the selected row. The flag has to be
// set before the refresh that uses it up.
void GameSkill::onEquipped(const SkillEventArgs& args) {
    for (const Slot& slot : kSlots) {
        if (slot.position == args.slot) {
            flash(get(slot.flash), 1);
        }
    }
    m_flashDue = true;
    refreshList(kGrid);
}
