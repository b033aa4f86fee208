// The hero's team. The captain renames it, picks its stage, expels members and starts; anyone may invite or leave.
#pragma once

#include "app/ui/widget/EditTextView.h"
#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"

class LandPlayer;
struct RoleAttrChangeEventArgs;

class MyTeam : public GameWindow, private EditTextView::OnEditListener {
public:
    // Those from kSlot on are the first teammate's; the second's are one higher.
    enum ViewId {
        kName = 1,
        kLeave = 2,
        kPickStage = 3,
        kStageName = 4,
        kStart = 5,
        kClose = 6,
        kHeroFace = 7,
        kHeroName = 8,
        kHeroLevel = 9,
        kHeroPower = 10,
        kSlot = 11,
        kFace = 13,
        kKick = 15,
        kMemberName = 17,
        kLevel = 19,
        kPower = 21,
        kInvite = 23,
        kHeroCard = 25,
        kHeroCaptainMark = 26,
        kCaptainMark = 27,
        kAwayMark = 29,
    };

    MyTeam();

private:
    struct CardIds {
        int card;
        int captainMark;
        int face;
        int name;
        int level;
        int power;
    };

    void onEditModeEnd(EditTextView* field) override;

    void showTeam();
    void showMembers();
    // The captain's card has the gold frame and the mark.
    void showCard(const CardIds& ids, const LandPlayer& player, unsigned power, bool leads) const;
    void onMemberChanged(const RoleAttrChangeEventArgs& change);
    void onMemberGone();
    void start();

    ModuleResInfo m_currencyBar{root()};
};
