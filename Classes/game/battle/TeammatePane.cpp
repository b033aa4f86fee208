/*
 * Keeps two panels in step with the other players on the battlefield. Players who come, go or
 * change their online state cause a full refresh, which hands the panels out anew; a change of
 * health redraws just the panel whose playerId matches. The portal tip stands apart from this: it
 * is built from the waiting players each time it is asked for, and touches no slot.
 */
#include "game/battle/TeammatePane.h"

#include "app/ui/custom/GrayImageView.h"
#include "game/battle/BattleHudIds.h"
#include "landbattle/entity/LandPlayer.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicTeam/LogicTeam.h"
#include "util/CommonTexts.h"
#include "util/PlayerUtil.h"
#include "util/StringUtil.h"

#include <vector>

using namespace BattleHud;

namespace {

// Added to the panel's id.
enum Offset { kNameOffset = 1, kBarOffset, kFaceOffset, kAwayMarkOffset, kGrayFaceOffset };

constexpr int kFaceSize = 2;
constexpr int kAwayState = 1;
constexpr int kWaitingText = 10043;
constexpr int kNamelessWaitingText = 10097;

// Only a team enters a battle together.
std::vector<const LandPlayer*> companions() {
    std::vector<const LandPlayer*> players;
    for (const LandPlayer* player : LogicEntityMgr::getSingleton()->players) {
        if (!player->isHero() && player->getObjectType() == kObjectPlayer) {
            players.push_back(player);
        }
    }
    return players;
}

} // namespace

TeammatePane::TeammatePane(Views hud) : Views(hud), m_slots{{{kFirstTeammate}, {kSecondTeammate}}} {
    subscribe(LogicBattle::getSingleton(), LogicBattle::kPlayerEntered, {&TeammatePane::refresh, this});
    subscribe(LogicBattle::getSingleton(), LogicBattle::kPlayerLeft, {&TeammatePane::refresh, this});
    subscribe(LogicTeam::getSingleton(), LogicTeam::kMemberOnlineChanged, {&TeammatePane::refresh, this});
    subscribe(LogicAttrib::getSingleton(), kAttrHp, {&TeammatePane::onHpChanged, this});
    subscribe(GlobalEventSet::getSingleton(), GlobalEventSet::kShowTeamTip, [this] { showTeamTip(); });
    subscribe(GlobalEventSet::getSingleton(), GlobalEventSet::kHideTeamTip, [this] { setVisible(kTeamTip, false); });
    // Players may already be in the list by now, and no event need follow for them.
    refresh();
}

void TeammatePane::refresh() {
    // In a tower area the list is taken as empty, which hides both panels.
    const auto players = LogicArea::getSingleton()->isTowerArea() ? std::vector<const LandPlayer*>() : companions();
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        // Clearing the id first leaves a slot without a player nothing for onHpChanged to match.
        // Slots go by place in the list: when the first of two companions leaves, the other moves
        // up to the first panel, and a third would get none.
        m_slots[i].playerId = 0;
        setVisible(m_slots[i].panelId, i < players.size());
        if (i < players.size()) {
            fill(m_slots[i], *players[i]);
        }
    }
}

void TeammatePane::fill(Slot& slot, const LandPlayer& player) {
    slot.playerId = player.getObjectId();
    setText(slot.panelId + kNameOffset, player.getName());
    const std::string face = PlayerUtil::getFacePicByCareer(player.getCareer(), kFaceSize);
    auto* grayFace = get<GrayImageView>(slot.panelId + kGrayFaceOffset);
    // A career without a picture leaves both faces as they were; name and health are still set.
    if (grayFace && !face.empty()) {
        setBackground(slot.panelId + kFaceOffset, "image:" + face);
        grayFace->setImage(face);
    }
    showHealth(slot, player);
}

void TeammatePane::showHealth(const Slot& slot, const LandPlayer& player) const {
    const bool away = player.getOnlineState() == kAwayState;
    // Its health is unknown until the team's details have come.
    const bool gray = away || (player.getMaxHp() > 0 && player.getHp() <= 0);
    setProgress(slot.panelId + kBarOffset, percentOf(player.getHp(), player.getMaxHp()));
    // Exactly one of the two faces shows. Health of 0 out of 500 gives the gray one and 0 out of 0
    // the plain one, but a player who is away is gray whatever his health.
    setVisible(slot.panelId + kFaceOffset, !gray);
    setVisible(slot.panelId + kGrayFaceOffset, gray);
    setVisible(slot.panelId + kAwayMarkOffset, away);
}

void TeammatePane::onHpChanged(const RoleAttrChangeEventArgs& event) {
    for (const Slot& slot : m_slots) {
        if (slot.playerId != event.objectId) {
            continue;
        }
        // The slot keeps an id and no pointer, so the player is looked up each time, and one who
        // is no longer found is left alone.
        if (const LandPlayer* player = LogicEntityMgr::getSingleton()->getPlayer(slot.playerId)) {
            showHealth(slot, *player);
        }
    }
}

void TeammatePane::showTeamTip() const {
    std::vector<std::string_view> names;
    // Unlike companions(), this takes in everyone in the list who waits at a portal, without
    // leaving out the hero.
    for (const LandPlayer* player : LogicEntityMgr::getSingleton()->players) {
        if (player->getWaitingPortal() != 0) {
            names.push_back(player->getName());
        }
    }
    const std::string listed = StringUtil::listNames(names);
    setText(kTeamTip, listed.empty() ? clientText(kNamelessWaitingText) : listed + clientText(kWaitingText));
    setVisible(kTeamTip, true);
}
