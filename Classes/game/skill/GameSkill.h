// The skill window: the career's eleven skill groups, to be learnt, raised and put on the four skill buttons.
#pragma once

#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"
#include "game/skill/SkillTexts.h"
#include "logic/logicGuide/IGuideComponent.h"
#include "net/Codes.h"

#include <optional>

struct SkillEventArgs;

class GameSkill : public GameWindow, public IGuideComponent {
public:
    GameSkill();
    ~GameSkill() override;

    void onOpen() override;

    std::string getInstanceName() const override { return "GameSkill"; }
    View* getGuideView(int viewId) const override { return find(viewId); }
    // Scrolls to the group, and points at it until a row is tapped.
    void setTaskGroupSkill(int group);

private:
    void lockGrid(bool locked);
    int groupOf(int row) const;
    // Null while the row is not learnt.
    const CDatasetSkillData* learntSkill(int row) const;
    // The learnt level, or else the first.
    const CDatasetSkillData* shownSkill(int row) const;
    const CDatasetSkillData* nextStep() const;

    void fillRow(Views row, int position);
    void playRowEffects(Views row);
    void selectRow(int row);
    void selectValues(SkillValues values);
    void updateBtnStatus() const;
    void updateContentInfo() const;
    void showSkillInfo(const CDatasetSkillData& step) const;
    void updateSkillLevelText() const;
    void updateSkillEquipInfo() const;
    void showUpLevelEffect();

    void learnOrRaise();
    void learnSkillErrorType();
    void advanceSkillErrorType();
    void offerGold() const;
    void askOrTakeStep();
    void askToSpend();
    void takeStep();
    void explainRaiseRefusal(unsigned refusal) const;
    void equip(SKILL_POSITION slot);
    void onSkillGained(int skillId, bool raised);
    void onEquipped(const SkillEventArgs& args);

    ModuleResInfo m_currencyBar{root()};
    EDT_CAREER m_career;
    SkillValues m_values = SkillValues::Normal;
    int m_row = 0;
    std::optional<int> m_taskRow;
    // Played when the selected row is next filled.
    bool m_burstDue = false;
    bool m_flashDue = false;
};
