/*
 * Builds a window with one entry for each activity that is on by the server's clock, and shows the
 * texts of the selected one. The constructor filters the table and passes the rows to addEntry,
 * which appends to m_items. An item's index there also yields its view id and is what its tap
 * hands to select. m_items does not change after construction, so these indices stay valid. select
 * records the choice in m_current, and enter reads it to decide where the player goes.
 */
#include "game/activity/ActivityView.h"

#include "app/ui/widget/ScrollView.h"
#include "data/Tables.h"
#include "data/records/GuideRecords.h"
#include "game/changename/ChangeName.h"
#include "game/npcshop/NpcShop.h"
#include "game/task/GameTaskPlan.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMap/LogicMap.h"
#include "util/CommonTexts.h"
#include "util/TimeUtil.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

constexpr int kLayout = 10000001;
constexpr int kEntryLayout = 10000002;
enum ViewId { kEntries = 1, kSubtitle, kDescription, kNote, kEnter, kClose, kScroller, kFirstEntry = 1000 };
enum EntryViewId { kIcon = 101, kName = 102, kLevel = 103 };

constexpr int kLevelText = 50000;
constexpr int kLevelTooLowTip = 702;
constexpr engine::Color3B kTooLowColor{255, 0, 0};
constexpr engine::Color3B kReachedColor{0, 255, 0};

const ModuleRegistration<ActivityView> registration(MODULE_ACTIVITY);

// Times in this form sort as texts.
bool isOn(const CDatasetActivityData& activity, const std::string& now) {
    const std::string& start = activity.startTime;
    const std::string& end = activity.endTime;
    // A "0" in either field puts the activity on, whatever the other field holds. Otherwise both
    // ends belong to the span, so an activity is still on at the very second of its end time.
    return start == "0" || end == "0" || (start <= now && now <= end);
}

bool hasLevelFor(const CDatasetActivityData& activity) {
    return LogicHeroData::getSingleton()->getLevel() >= activity.requiredLevel;
}

} // namespace

ActivityView::ActivityView() : GameWindow(kLayout) {
    closeOnTap(kClose);
    onTap(kEnter, [this] { enter(); });
    // Taken once, so that the whole table is judged against the same moment.
    const std::string now = TimeUtil::toServerDateAndTime(TimeUtil::getServerSeconds(), TimeUtil::kDateAndTime);
    for (const auto& activity : allRows<CDatasetActivityData>()) {
        if (isOn(activity, now)) {
            addEntry(activity);
        }
    }
    get<ScrollView>(kScroller)->notifyContentChanged();
    if (!m_items.empty()) {
        select(0);
    }
}

void ActivityView::addEntry(const CDatasetActivityData& activity) {
    const std::size_t index = m_items.size();
    // Entries share one layout, so the root gets an id of its own before onTap looks it up: the
    // third entry has index 2 and id 1002.
    const int id = kFirstEntry + static_cast<int>(index);
    const Views entry(this, kEntryLayout);
    entry.root()->setId(id);
    entry.setBackground(kIcon, "image:" + activity.iconPath());
    entry.setText(kName, activity.name);
    entry.setText(kLevel, fmt::format("{} {}", clientText(kLevelText), activity.requiredLevel));
    entry.setTextColor(kLevel, hasLevelFor(activity) ? kReachedColor : kTooLowColor);
    entry.onTap(id, [this, index] { select(index); });
    get<ViewGroup>(kEntries)->addChild(entry.root());
    m_items.push_back({&activity, entry});
}

void ActivityView::select(std::size_t index) {
    // Runs before m_current moves on, while it still names the old entry. On the first call both
    // are entry 0, which is deselected and then selected again. m_items must not be empty here.
    m_items[m_current].entry.setSelected(kIcon, false);
    m_current = index;
    const auto& [activity, entry] = m_items[index];
    entry.setSelected(kIcon, true);
    setText(kSubtitle, activity->subtitle);
    setText(kDescription, activity->description);
    setText(kNote, activity->note);
}

void ActivityView::setIndexByTransmitid(int targetId) {
    const auto item =
        std::ranges::find(m_items, targetId, [](const ActivityItem& item) { return item.activity->targetId; });
    if (item == m_items.end()) {
        return;
    }
    select(static_cast<std::size_t>(item - m_items.begin()));
    const View& entry = *item->entry.root();
    get<ScrollView>(kScroller)->scrollToShow(entry.getX(), entry.getX() + entry.getWidth());
}

void ActivityView::enter() const {
    if (m_items.empty()) {
        return;
    }
    const CDatasetActivityData& activity = *m_items[m_current].activity;
    // The level is read again at the tap, so a hero who has levelled up since the window was built
    // gets in, although the entry's colour dates from its construction.
    if (!hasLevelFor(activity)) {
        return toastTip(kLevelTooLowTip);
    }
    switch (activity.type) {
    case ActivityType::Shop: NpcShop::openFor(activity.targetId); break;
    case ActivityType::Portal: LogicMap::getSingleton()->doTransmit(activity.targetId); break;
    case ActivityType::Tasks: open<GameTaskPlan>(MODULE_TASK)->setTabHighLight(kQueryReward); break;
    case ActivityType::DailyTasks: open<GameTaskPlan>(MODULE_TASK)->setTabHighLight(kQueryDaily); break;
    case ActivityType::Tower: ChangeName::offerBefore(MODULE_TOWER); break;
    case ActivityType::Expedition: ChangeName::offerBefore(MODULE_EXPEDITION_BARRIER); break;
    }
}
