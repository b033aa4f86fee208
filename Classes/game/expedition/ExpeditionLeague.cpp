// The expedition's results: this week's league, last week's, the hero's own by stage, and the rules.
#include "app/ui/widget/NodeHostView.h"
#include "data/Tables.h"
#include "data/records/HeroRecords.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BattleHudIds.h"
#include "game/common/BriefSpinner.h"
#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"
#include "game/expedition/ExpeditionViews.h"
#include "game/rank/ContestViews.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/PropertiesLogic.h"
#include "util/CommonTexts.h"
#include "util/FileUtils.h"

#include <algorithm>

namespace {

LogicHeroData& heroData() {
    return *LogicHeroData::getSingleton();
}

class LeagueRank : public GameWindow {
public:
    LeagueRank() : GameWindow(kLayout) {
        closeOnTap(kClose);
        // The answer comes through the kLastWeekReceived subscription below, where
        // onLastWeekGroupInfo takes the spinner down and decides between the tip and the score
        // window.
        onTap(kLastWeek, [] {
            showBriefSpinner();
            expedition().queryLastWeekGroupInfo();
        });
        onTap(kView, [this] { viewPlayer(); });
        setItems(
            kList, kRowLayout, [] { return static_cast<int>(group().size()); },
            [this](Views row, int i) { fillRow(row, i); });
        onItemTap(kList, [this](int index) {
            // From now on an arriving group no longer moves the choice back to the hero. What is
            // kept is the place in the list, not the role that stood there.
            m_picked = true;
            m_selected = index;
            refreshList(kList);
        });
        selectHero();
        subscribe(&expedition(), LogicExpedition::kThisWeekReceived, [this] {
            setEnabled(kView, !group().empty());
            if (!m_picked) {
                selectHero();
            }
            refreshList(kList);
            showNoScores();
        });
        // This call covers the group that the logic already holds; the one in the subscription
        // above covers the answer to the query sent at the end.
        showNoScores();
        subscribe(&expedition(), LogicExpedition::kLastWeekReceived, [] { onLastWeekGroupInfo(); });
        Contest::hideSpinnerOnProperties(*this);
        expedition().queryThisWeekGroupInfo();
    }

private:
    static constexpr int kLayout = 10000080;
    static constexpr int kRowLayout = 10000081;
    static constexpr int kNoLastWeekTip = 2015;
    enum ViewId { kClose = 1, kLastWeek, kView, kList, kNoScores };
    // The ids from kName to kFigure4 must stay consecutive, because fillRow loops over that range,
    // 3 to 7, to mark the hero's row.
    enum RowViewId { kStripe = 1, kPlace, kName, kFigure1, kFigure2, kFigure3, kFigure4, kSelection };

    static const std::vector<ExpditionThisWeekGroupInfo>& group() { return expedition().thisWeekGroup; }
    static bool isHero(const ExpditionThisWeekGroupInfo& entry) { return entry.roleId == heroData().roleId; }

    // Until the player picks a row, the hero's own is chosen, in whichever group arrives.
    void selectHero() {
        // A hero found third in the group gives index 2. Without one, or with an empty group, the
        // index is 0, which need not exist, so whoever reads the group with m_selected has to
        // check its size first.
        const auto own = std::ranges::find_if(group(), isHero);
        m_selected = own == group().end() ? 0 : static_cast<int>(own - group().begin());
    }

    // Places mean nothing while nobody has a point: the window says so under them.
    void showNoScores() const {
        // any_of is false for an empty range, so the notice also stands while the group is empty.
        // One figure other than 0 in one entry is enough to hide it.
        const bool anyScore = std::ranges::any_of(group(), [](const ExpditionThisWeekGroupInfo& entry) {
            return entry.groupFigure1 != 0 || entry.groupFigure2 != 0 || entry.groupFigure3 != 0 ||
                   entry.groupFigure4 != 0;
        });
        setVisible(kNoScores, !anyScore);
    }

    static void onLastWeekGroupInfo() {
        hideBriefSpinner();
        // Places count from 1, so anything lower means that the hero was not placed. LastWeekScore
        // applies the same test.
        if (expedition().lastWeekPlace < 1) {
            toastTip(kNoLastWeekTip);
        } else {
            open(MODULE_LAST_WEEK_SCORE);
        }
    }

    void fillRow(Views row, int index) const {
        // Rows count from 0, so the second, fourth and so on are striped. The place shown is one
        // more than the index: row 0 is place 1.
        row.setVisible(kStripe, index % 2 == 1);
        row.setVisible(kSelection, index == m_selected);
        row.setNumber(kPlace, index + 1);
        // The subscript below needs an index inside the group. A row past its end gets only its
        // stripe, selection and place. std::ssize is signed, so the comparison with an int stays
        // signed too.
        if (index >= std::ssize(group())) {
            return;
        }
        const ExpditionThisWeekGroupInfo& entry = group()[index];
        row.setText(kName, entry.name.view());
        row.setNumber(kFigure1, entry.groupFigure1);
        row.setNumber(kFigure2, entry.groupFigure2);
        row.setNumber(kFigure3, entry.groupFigure3);
        row.setNumber(kFigure4, entry.groupFigure4);
        // The state is written for other players' rows as well, so a view that showed the hero
        // before does not keep the mark.
        for (int id = kName; id <= kFigure4; ++id) {
            row.setSelected(id, isHero(entry));
        }
    }

    void viewPlayer() const {
        showBriefSpinner();
        // The index can lie past the end: it is 0 for an empty group, and a picked place stays as
        // it was when a shorter group arrives.
        if (m_selected < std::ssize(group())) {
            const ExpditionThisWeekGroupInfo& entry = group()[m_selected];
            // The role is set before the window is opened, and the query kind tells the hero's own
            // entry from another player's.
            PropertiesLogic::getSingleton()->setPropRoleID(
                entry.roleId, isHero(entry) ? PropertiesLogic::kQueryHero : PropertiesLogic::kQueryOtherRole);
            open(MODULE_PROPERTIES);
        }
    }

    ModuleResInfo m_currencyBar{root()};
    int m_selected = 0;
    bool m_picked = false;
};

// Reads the results once, in the constructor, and subscribes to nothing, so they must have arrived
// before it opens. LeagueRank opens it only from the handler of that arrival.
class LastWeekScore : public GameWindow {
public:
    LastWeekScore() : GameWindow(kLayout) {
        closeOnTap(kClose);
        const bool placed = expedition().lastWeekPlace >= 1;
        setNumber(kPlace, expedition().lastWeekPlace);
        setVisible(kPlace, placed);
        setVisible(kNotPlaced, !placed);
        setNumber(kFigureA, expedition().lastWeekFigureA);
        setNumber(kFigureB, expedition().lastWeekFigureB);
    }

private:
    static constexpr int kLayout = 10000079;
    enum ViewId { kClose = 1, kPlace, kFigureA, kFigureB, kNotPlaced };
};

// Shows the hero's points one stage at a time. m_day is the stage in view: the list, the totals
// and the query all read it, so changing it and calling showDay turns the page, and updateView
// fills it when the points arrive.
class PersonalResult : public GameWindow {
public:
    PersonalResult() : GameWindow(kLayout) {
        closeOnTap(kClose);
        onTap(kPrevious, [this] { SwitchPage(true); });
        onTap(kNext, [this] { SwitchPage(false); });
        setItems(
            kList, kRowLayout, [this] { return expedition().getPointsInfoCount(m_day); },
            [this](Views row, int i) { fillRow(row, i); });
        subscribe(&expedition(), LogicExpedition::kPointsReceived, {&PersonalResult::updateView, this});
        setVisible(kNoPoints, false); // until the points come
        initRoleFace();
        // Sends the first query, so it comes after the subscription that handles the answer.
        showDay();
    }

private:
    static constexpr int kLayout = 10000082;
    static constexpr int kRowLayout = 10000083;
    enum ViewId {
        kClose = 1,
        kFace,
        kExperience,
        kLevel,
        kList,
        kPrevious,
        kNext,
        kDay,
        kPower = 10,
        kWins,
        kTotal,
        kNoPoints
    };
    enum RowViewId { kStripe = 1, kPoint, kStatus, kScore, kGold };
    static constexpr float kArcStartDegrees = 95;
    static constexpr float kArcSpanDegrees = 220;
    static constexpr float kFullCircle = 360;

    // Keeps a stage between the first and the current one. With stage 3, day 0 becomes 1, day 2
    // stays and day 4 becomes 3.
    static int correctDayIndex(int day) { return day <= 0 ? 1 : std::min(day, expedition().stage); }

    // Won and Rewarded read the same here: this list does not tell whether the reward was
    // collected. A status without a case gives an empty text.
    static std::string statusText(ExpeditionPointStatus status) {
        switch (status) {
        case ExpeditionPointStatus::Open: return clientText(kPointWaitingText);
        case ExpeditionPointStatus::Won:
        case ExpeditionPointStatus::Rewarded: return clientText(kPointWonText);
        case ExpeditionPointStatus::Lost: return clientText(kPointLostText);
        default: return {};
        }
    }

    void initRoleFace() const {
        setImage(kFace, Contest::faceOf(heroData().getCareer()));
        setNumber(kLevel, heroData().getLevel());
        const auto* level = findRow<CDatasetExperienceData>(heroData().getLevel());
        // Without a table row for the hero's level there is no next level to measure against, and
        // the arc stays at its start.
        const float percent = level ? BattleHud::percentOf(heroData().experience, level->nextLevelExperience) : 0;
        const auto arc =
            engine::makeRef<engine::ProgressTimer>(*FileUtils::getAutoSprite("qmgui/battle/exp_progress.png"));
        arc->setAnchorPoint({});
        arc->setReversed(true);
        // The gauge fills only part of the circle, so the experience is mapped onto degrees first:
        // none gives 95, half gives 95 + 110 = 205, and all gives 315 of 360. This needs percent
        // to be on the same scale as kFull.
        arc->setPercentage((kArcStartDegrees * engine::ProgressTimer::kFull + kArcSpanDegrees * percent) / kFullCircle);
        if (auto* host = get<NodeHostView>(kExperience)) {
            host->setContent(arc);
        }
    }

    void SwitchPage(bool previous) {
        // At either end the corrected stage equals the present one, and then neither a query nor a
        // spinner starts. m_day has to change before showDay, which reads it for both caption and
        // query.
        if (const int day = correctDayIndex(m_day + (previous ? -1 : 1)); day != m_day) {
            m_day = day;
            showBriefSpinner();
            showDay();
        }
    }

    // Only the caption changes at once; the totals and the list wait for updateView.
    void showDay() const {
        setText(kDay, clientText(kStageText, m_day));
        expedition().queryExpeditionPointsInfo(m_day);
    }

    // Takes no stage from the event: it shows what the logic holds for m_day at that moment.
    void updateView() {
        setNumber(kPower, heroData().getFightNum());
        setNumber(kWins, expedition().getHasCompletedPointsCount(m_day));
        setNumber(kTotal, expedition().getTotalScore(m_day));
        refreshList(kList);
        setVisible(kNoPoints, expedition().getPointsInfoCount(m_day) == 0);
    }

    void fillRow(Views row, int index) const {
        Contest::showStripe(row, kStripe, index % 2 == 0);
        // Rows count from 0 and points from 1, so row 0 asks for point 1. Where there is no such
        // point, all four texts are emptied rather than left from an earlier use of the row.
        const ExpeditionPointsInfo* point = expedition().getExpeditionPointsInfo(m_day, index + 1);
        row.setText(kPoint, point ? clientText(kPointNameText, index + 1) : "");
        row.setText(kStatus, point ? statusText(point->status) : "");
        row.setText(kScore, point ? std::to_string(point->score.get()) : "");
        row.setText(kGold, point ? std::to_string(point->gold.get()) : "");
    }

    ModuleResInfo m_currencyBar{root()};
    int m_day = correctDayIndex(expedition().stage); // from 1, also before the first run
};

class RuleDescription : public GameWindow {
public:
    RuleDescription() : GameWindow(kLayout) { closeOnTap(kClose); }

private:
    static constexpr int kLayout = 10000084;
    static constexpr int kClose = 40;
};

// These tie each module id to its window class, which is how open(MODULE_LAST_WEEK_SCORE) above
// reaches LastWeekScore.
const ModuleRegistration<LeagueRank> leagueRegistration(MODULE_LEAGUE_RANK);
const ModuleRegistration<LastWeekScore> lastWeekRegistration(MODULE_LAST_WEEK_SCORE);
const ModuleRegistration<PersonalResult> personalRegistration(MODULE_EXPEDITION_PERSONAL_RESULT);
const ModuleRegistration<RuleDescription> rulesRegistration(MODULE_RULE_DESCRIPTION);

} // namespace
