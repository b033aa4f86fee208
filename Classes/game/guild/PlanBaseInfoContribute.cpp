/*
 * Fills the donation window and keeps it in step with GuildLogic. The constructor sends two
 * requests, shows what is already known and then subscribes; from there on, events drive the
 * display. Member events pass their page count to m_pages and refill the list, while guild and
 * member changes redraw the sums. The two donation counters are shared by the buttons, which raise
 * them as soon as a request is sent, and by kDonationCountsArrived, which overwrites them with the
 * reported figures.
 */
#include "game/guild/PlanBaseInfoContribute.h"

#include "game/common/PriceCheck.h"
#include "game/guild/GameGuildCreate.h"
#include "logic/logicGuild/GuildLogic.h"
#include "logic/logicGuild/GuildRules.h"
#include "logic/logicHero/LogicHeroData.h"
#include "util/CommonTexts.h"

using guild::logic;

namespace {

constexpr int kLayout = 10000119;
constexpr int kRowLayout = 10000118;

enum ViewId {
    kList = 1,
    kPrevious = 3,
    kPageLabel = 4,
    kNext = 5,
    kFunds = 6,
    kContribution = 7,
    kBenefits = 8,
    kShop = 9,
    kDiamonds = 12,
    kGold = 13,
    kClose = 18,
    kDonateGold = 21,
    kGoldCount = 22,
    kDonateDiamonds = 23,
    kDiamondCount = 24,
};
enum RowViewId { kStripe = 107, kExpel = 108 };
enum Text { kDailyLimitText = 40225, kDonateDiamondsText = 40229 };

const ModuleRegistration<PlanBaseInfoContribute> registration(MODULE_GUILD_CONTRIBUTE);

// Besides answering, it shows the player a toast when the limit is reached, so it belongs in the
// handling of a tap and not in a mere look at the state.
bool isBelowLimit(int donations) {
    if (donations >= guild::kDonationsPerDay) {
        toastText(kDailyLimitText);
    }
    return donations < guild::kDonationsPerDay;
}

} // namespace

PlanBaseInfoContribute::PlanBaseInfoContribute()
    : GameWindow(kLayout, kBackKeyCloses),
      m_pages(Views(root()), {kPrevious, kPageLabel, kNext}, [this] { refreshList(kList); }) {
    logic()->requestMemberInfo();
    logic()->requestContributeTimes();
    // The rows are counted with getPerPageMemberList but filled from getPerPageMemberListByContri,
    // so for a given page both must have the same number of members.
    setItems(
        kList, kRowLayout, [this] { return static_cast<int>(logic()->getPerPageMemberList(m_pages.page()).size()); },
        [this](Views row, int position) { fillRow(row, position); });
    closeOnTap(kClose);
    onTap(kBenefits, [] { GameGuildCreate::show(GameGuildCreate::EuseMode::Benefits); });
    onTap(kShop, [] { open(MODULE_GUILD_EXCHANGE_SHOP); });
    onTap(kDonateGold, [this] { donateGold(); });
    onTap(kDonateDiamonds, [this] { askToDonateDiamonds(); });
    // Until kDonationCountsArrived brings the day's counts, zero in the counters only means "not
    // known yet", so both buttons start grey.
    guild::setGreyed(Views(root()), kDonateGold, true);
    guild::setGreyed(Views(root()), kDonateDiamonds, true);
    updateGuildResource();
    followGuild();
}

void PlanBaseInfoContribute::followGuild() {
    subscribe(logic(), GuildLogic::kMembersArrived, [this](const EventMemberInfo& event) {
        m_pages.setCount(event.pageCount);
        refreshList(kList);
    });
    // A departure can leave fewer pages than before, so here the new count goes through rewind
    // instead of setCount.
    for (const int event : {GuildLogic::kMemberExpelled, GuildLogic::kMemberLeft}) {
        subscribe(logic(), event, [this](const EventMemberInfo& event) {
            m_pages.rewind(event.pageCount);
            refreshList(kList);
        });
    }
    for (const int event : {GuildLogic::kMemberChanged, GuildLogic::kGuildChanged, GuildLogic::kGuildArrived}) {
        subscribe(logic(), event, {&PlanBaseInfoContribute::updateGuildResource, this});
    }
    subscribe(logic(), GuildLogic::kDonationCountsArrived, {&PlanBaseInfoContribute::onContributeTimesChange, this});
}

void PlanBaseInfoContribute::fillRow(Views row, int position) {
    // Pages count from 1 and positions from 0: the first row of page 3 gets rank 2 * kPageSize +
    // 1.
    const GuildMemberInfo member = logic()->getPerPageMemberListByContri(m_pages.page())[position];
    row.setVisible(kStripe, position % 2 == 0);
    guild::fillColumns(row, member.online ? guild::kLedgerColor : guild::kOfflineColor,
                       {std::to_string((m_pages.page() - 1) * GuildLogic::kPageSize + position + 1), member.name.str(),
                        std::to_string(member.saved.totalContribution), std::to_string(member.fightPower)});
    // The hero is not offered to expel himself; his row is the one that says where he stands.
    row.setVisible(kExpel, member.saved.roleId != guild::heroId());
    // The member is captured by value, so the question still names the hero of this row if the
    // list changes meanwhile.
    row.onTap(kExpel, [this, member] { guild::askToExpel(*this, member); });
}

void PlanBaseInfoContribute::updateGuildResource() const {
    const LogicHeroData* hero = LogicHeroData::getSingleton();
    setText(kFunds, std::to_string(logic()->getGuildInfo().funds));
    setText(kContribution, guild::fraction(logic()->getContribution(), logic()->getTotalContribution()));
    setText(kGold, std::to_string(hero->gold));
    setNumber(kDiamonds, hero->diamonds);
    // The rows show contributions and fight power too, so they are refilled along with the sums.
    refreshList(kList);
}

void PlanBaseInfoContribute::onContributeTimesChange(const EventContriTimes& counts) {
    m_goldDonations = counts.gold;
    m_diamondDonations = counts.diamonds;
    setNumber(kGoldCount, counts.gold);
    setNumber(kDiamondCount, counts.diamonds);
    guild::setGreyed(Views(root()), kDonateGold, counts.gold >= guild::kDonationsPerDay);
    guild::setGreyed(Views(root()), kDonateDiamonds, counts.diamonds >= guild::kDonationsPerDay);
}

// The limit is tested before the gold, so a player at the limit gets no word about his purse. The
// count rises without waiting for an answer, which makes a quick second tap count against the
// limit.
void PlanBaseInfoContribute::donateGold() {
    if (isBelowLimit(m_goldDonations) && checkGold(guild::kGoldDonation)) {
        logic()->requestDonate(0, guild::kGoldDonation);
        setNumber(kGoldCount, ++m_goldDonations);
    }
}

void PlanBaseInfoContribute::askToDonateDiamonds() {
    if (!isBelowLimit(m_diamondDonations) || !checkDiamonds(guild::kDiamondDonation)) {
        return;
    }
    const int owned = LogicHeroData::getSingleton()->diamonds;
    ask(guild::titledQuestion(clientText(kDonateDiamondsText, guild::kDiamondDonation, owned), [this] {
        // requestDonate takes diamonds first and gold second; donateGold() passes its sum in the
        // other place. The counter rises here, after the player has agreed, and stays as it was if
        // he declines.
        logic()->requestDonate(guild::kDiamondDonation, 0);
        setNumber(kDiamondCount, ++m_diamondDonations);
    }));
}
