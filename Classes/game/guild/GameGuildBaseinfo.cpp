/*
 * Draws the hero's guild from what GuildLogic holds and asks the server for newer data, whose
 * events redraw the parts they concern. Name, level, members and funds come from the guild record,
 * whereas leader and rank come from a detail record that is shared with the guild list. Three tabs
 * switch between bulletin, sheet and purpose. Texts are edited in GameGuildCreate: a bulletin
 * comes back as a draft, which is sent only when the player publishes it here.
 */
#include "game/guild/GameGuildBaseinfo.h"

#include "game/arealist/GameArealist.h"
#include "game/common/PriceCheck.h"
#include "game/guild/GameGuild.h"
#include "game/guild/GameGuildCreate.h"
#include "game/guild/GuildViews.h"
#include "logic/logicArea/ArealistCache.h"
#include "logic/logicGuild/GuildLogic.h"
#include "util/CommonTexts.h"

using guild::logic;

namespace {

constexpr int kLayout = 10000117;

enum ViewId {
    kBulletinTab = 1,
    kSheetTab = 2,
    kPurposeTab = 3,
    kBulletinPanel = 4,
    kSheetPanel = 5,
    kPurposePanel = 6,
    kShop = 7,
    kBulletin = 100,
    kPublish = 101,
    kEditBulletin = 102,
    kName = 201,
    kLeader = 202,
    kLevel = 203,
    kMembers = 204,
    kFunds = 205,
    kUpkeep = 206,
    kContribution = 207,
    kBrowse = 212,
    kDonate = 213,
    kAreas = 214,
    kPurpose = 300,
    kEditPurpose = 301,
    kRank = 1000,
    kDecayWarning = 2000,
    kDissolveWarning = 2001,
};

enum Text { kPublishText = 40121, kNoAreaText = 40170 };
constexpr int kPublishTextNumber = 3;

// Tells whether any facility stands above its lowest level, which is 1 for the first kind and 0
// for the rest. Levels 1, 0, 0 give false; 1, 1, 0 or 2, 0, 0 give true.
bool hasLevelsToLose() {
    for (int kind = kFacilityFirst; kind <= kFacilityLast; ++kind) {
        if (logic()->getFacilityLevel(kind) > (kind == kFacilityFirst ? 1 : 0)) {
            return true;
        }
    }
    return false;
}

} // namespace

GameGuildBaseinfo::GameGuildBaseinfo() : PaneBae_GameGuild(kLayout) {
    bindButtons();
    followGuild();
    logic()->requestFacilityInfo();
    logic()->requestMemberInfo();
    // Draws what is already known, so that the sheet is filled while the answers are on their way.
    updateGuildInfo();
    showTabFocus(kSheetTab);
}

void GameGuildBaseinfo::bindButtons() {
    for (const int tab : {kBulletinTab, kSheetTab, kPurposeTab}) {
        onTap(tab, [this, tab] { showTabFocus(tab); });
    }
    // The player confirms first and the price is checked afterwards, in publishBulletin(). That
    // function is static, so the question holds no pointer to this pane.
    onTap(kPublish,
          [this] { ask(guild::titledQuestion(clientText(kPublishText, kPublishTextNumber), publishBulletin)); });
    onTap(kEditBulletin, [] { GameGuildCreate::show(GameGuildCreate::EuseMode::Bulletin); });
    onTap(kEditPurpose, [] { GameGuildCreate::show(GameGuildCreate::EuseMode::Purpose); });
    // The list opens for looking only, without the buttons to apply or found.
    onTap(kBrowse, [] { ModuleBase::open<GameGuild>(MODULE_GUILD)->setGuildSearchMode(); });
    onTap(kDonate, [] { ModuleBase::open(MODULE_GUILD_CONTRIBUTE); });
    onTap(kAreas, openGuildAreas);
    onTap(kShop, [] { ModuleBase::open(MODULE_GUILD_EXCHANGE_SHOP); });
}

void GameGuildBaseinfo::followGuild() {
    subscribe(logic(), GuildLogic::kDetailArrived, {&GameGuildBaseinfo::onGetGuildDetail, this});
    subscribe(logic(), GuildLogic::kMembersArrived, {&GameGuildBaseinfo::onMemberInfo, this});
    subscribe(logic(), GuildLogic::kMemberChanged, {&GameGuildBaseinfo::onMemberInfo, this});
    subscribe(logic(), GuildLogic::kFacilitiesArrived, {&GameGuildBaseinfo::updateGuildInfo, this});
    subscribe(logic(), GuildLogic::kGuildChanged, [this] {
        // The guild record does not hold the leader and rank shown here, so they are asked for
        // anew; the rest is redrawn at once from the record.
        logic()->requestGuildDetail(logic()->getGuildId());
        updateGuildInfo();
    });
    // Shows the draft that the form has just stored, before anyone else can read it.
    subscribe(logic(), GuildLogic::kDraftChanged, [this] { setText(kBulletin, logic()->getProclamation()); });
    subscribe(logic(), GuildLogic::kBulletinChanged, {&GameGuildBaseinfo::showBulletin, this});
    subscribe(logic(), GuildLogic::kPurposeChanged, {&GameGuildBaseinfo::showPurpose, this});
}

void GameGuildBaseinfo::showTabFocus(int tab) {
    selectOnly({kBulletinTab, kSheetTab, kPurposeTab}, tab);
    // Both text panels are hidden first, and the function of the chosen tab shows its own again.
    // The sheet's panel has no such function and is set here.
    setVisible(kBulletinPanel, false);
    setVisible(kPurposePanel, false);
    setVisible(kSheetPanel, tab == kSheetTab);
    switch (tab) {
    case kBulletinTab: return showBulletin();
    case kPurposeTab: return showPurpose();
    // Choosing the sheet renews leader and rank, because the shared detail record may hold another
    // guild by now.
    default: return logic()->requestGuildDetail(logic()->getGuildId());
    }
}

void GameGuildBaseinfo::showBulletin() const {
    setVisible(kBulletinPanel, true);
    // This is the published text: coming back to the tab replaces a draft on display, while
    // publishing reads getProclamation() and not this label.
    setText(kBulletin, logic()->getGuildInfo().bulletin);
}

void GameGuildBaseinfo::showPurpose() const {
    setVisible(kPurposePanel, true);
    setText(kPurpose, logic()->getGuildInfo().declaration);
}

void GameGuildBaseinfo::updateGuildInfo() const {
    const GuildSummary& summary = logic()->getGuildInfo().summary;
    setText(kName, summary.name);
    setNumber(kLevel, summary.level);
    // The record holds only the member count; the maximum follows from the guild's level.
    setText(kMembers, guild::fraction(summary.memberCount, GuildLogic::getGuildMaxMemberByLevel(summary.level)));
    setNumber(kContribution, logic()->getContribution());
    showFunds();
    guild::showBenefits(Views(root()));
}

void GameGuildBaseinfo::showFunds() const {
    // Made signed and 64 bits wide, so that the comparison with the int upkeep is between signed
    // numbers.
    const auto funds = static_cast<std::int64_t>(logic()->getGuildInfo().funds);
    const int upkeep = logic()->getGuildMaintainByLevel();
    // Funds that just equal the upkeep already count as short: with an upkeep of 500, funds of 500
    // warn and 501 do not.
    const bool isShort = upkeep >= funds;
    setNumber(kFunds, funds);
    setTextColor(kFunds, isShort ? guild::kShortColor : guild::kSelectedColor);
    setNumber(kUpkeep, upkeep);
    // At most one warning shows. Short funds threaten the facilities while there is a level to
    // lose, and the guild itself once there is none.
    setVisible(kDecayWarning, isShort && hasLevelsToLose());
    setVisible(kDissolveWarning, isShort && !hasLevelsToLose());
}

// The details asked for another guild's page come through the same answer; the pane shows the hero's own guild only.
void GameGuildBaseinfo::onGetGuildDetail() const {
    if (const GuildDetail& detail = logic()->getGuildDetail(); detail.guildId == logic()->getGuildId()) {
        setText(kLeader, detail.leaderName);
        setNumber(kRank, detail.rank);
    }
}

// The rights depend on the member list, which arrives after the pane is built, so the buttons for
// editors are shown from here and not from the constructor.
void GameGuildBaseinfo::onMemberInfo() const {
    const auto rights = logic()->getJurisdiction(guild::heroId());
    if (rights.editPurpose) {
        setVisible(kEditPurpose, true);
    }
    if (rights.editBulletin) {
        setVisible(kPublish, true);
        setVisible(kEditBulletin, true);
    }
    setNumber(kContribution, logic()->getContribution());
}

void GameGuildBaseinfo::publishBulletin() {
    // Publishing costs one diamond for each member: a guild of 30 pays 30.
    if (checkDiamonds(logic()->getGuildInfo().summary.memberCount)) {
        logic()->requestModityBulletin(logic()->getProclamation());
    }
}

void GameGuildBaseinfo::openGuildAreas() {
    if (logic()->getGuildAreaIds().empty()) {
        return toastText(kNoAreaText);
    }
    // The cache is given the guild's areas before the window that lists them opens.
    ArealistCache::getSingleton()->prepareGuildAreaInfo();
    ArealistCache::getSingleton()->setCurCityID();
    ModuleBase::open<GameArealist>(MODULE_AREA)->setGuildAreaMode();
}
