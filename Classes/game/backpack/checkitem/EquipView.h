// The card of a piece of equipment: its attributes, stars, gems and set, and how it compares with the worn piece. It
// also plays the outcome of a forging.
#pragma once

#include "battle/action/BattleAction.h"
#include "game/backpack/checkitem/PropCard.h"
#include "logic/logicProp/EquipmentGrid.h"

#include <string_view>

class AttributeList;
class LinearLayout;

class EquipView : public PropCard, private BattleAction::Listener {
public:
    enum class IconEffect { Success = 1, Failure = 2, Downgrade = 3 };

    explicit EquipView(const EquipSaveInfo& info);

    void updateAll() { refresh(); }
    void updateSaveInfo(const EquipSaveInfo& info);
    void updateView(const EquipmentGrid& grid) { updateSaveInfo(grid.m_info); }

    // On at first. It takes effect at the next refresh.
    void setCompareFight(bool compare) { m_compareFight = compare; }
    void setIsFocus(bool focused);
    void setNoteText(std::string_view text);
    // Puts an empty scrolling column in the place of the details, for the owner's own views. Null without views.
    LinearLayout* getEmptyArea();

    // Both end with GlobalEventSet::kCardEffectEnded.
    void playUpgradeEffect(IconEffect effect);
    // `starCode` is that of the level reached. Beyond the last level nothing plays.
    void playRiseStarEffect(IconEffect effect, int starCode);

private:
    void bind() override;
    void fill() override;
    AttributeList emptyList(int id);
    void scrollTo(int sectionId) const;

    void showBaseInfo() const;
    void showName() const;
    void showBaseAttributes();
    void showStars();
    void drawStars(int count) const;
    void showExtraAttributes();
    void showGems();
    void showFightPower() const;

    void playEffect(int viewId, int effectId);
    void flyStarsHome();
    void flyStar(View& copy, int index, float distance);
    void onActionOver(BattleAction* action) override;

    EquipmentGrid m_grid;
    // Owns the lines of the lists, which every refresh makes anew.
    GameContext m_lines;
    bool m_compareFight = true;
};
