/*
 * Runs a window that holds one pane at a time and swaps it when a tab is tapped. The constructor
 * ties the tabs to showTabFocus, listens to the guild logic for the hero's loss of the guild, and
 * opens the first tab. Each switch destroys the old pane before the new one is built, so what a
 * pane keeps in itself, such as a selected row, ends with its tab.
 */
#include "game/guild/GameGuildPlan.h"

#include "app/ui/base/ViewGroup.h"
#include "game/guild/GameGuildBaseinfo.h"
#include "game/guild/GamePaneApply.h"
#include "game/guild/GamePaneBuilding.h"
#include "game/guild/GamePaneMember.h"
#include "game/guild/GamePaneRecord.h"
#include "game/guild/GuildViews.h"
#include "logic/logicGuide/LogicFirstPlay.h"
#include "logic/logicGuild/GuildLogic.h"

namespace {

constexpr int kLayout = 10000116;
// The tab ids must stay consecutive: showTabFocus subtracts the first to get an index from 0 to 4.
enum ViewId { kInfoTab = 1, kMembersTab, kBuildingsTab, kApplicationsTab, kRecordsTab, kPanes = 6, kClose = 7 };
constexpr std::initializer_list<int> kTabs{kInfoTab, kMembersTab, kBuildingsTab, kApplicationsTab, kRecordsTab};

const ModuleRegistration<GameGuildPlan> registration(MODULE_GUILDPLAN);

std::unique_ptr<PaneBae_GameGuild> makePane(int tab) {
    switch (tab) {
    case kMembersTab: return std::make_unique<GamePaneMember>();
    case kBuildingsTab: return std::make_unique<GamePaneBuilding>();
    case kApplicationsTab: return std::make_unique<GamePaneApply>();
    case kRecordsTab: return std::make_unique<GamePaneRecord>();
    default: return std::make_unique<GameGuildBaseinfo>();
    }
}

} // namespace

GameGuildPlan::GameGuildPlan() : GameWindow(kLayout) {
    closeOnTap(kClose);
    for (const int tab : kTabs) {
        onTap(tab, [this, tab] { showTabFocus(tab); });
    }
    subscribe(guild::logic(), GuildLogic::kLeftGuild, [this] { close(); });
    // An expulsion closes the window only if it leaves the hero without a guild.
    subscribe(guild::logic(), GuildLogic::kMemberExpelled, [this] {
        if (!guild::logic()->hasGuild()) {
            close();
        }
    });
    showTabFocus(kInfoTab);
}

// Defined here because the header only declares the pane's type, and unique_ptr needs the whole
// type to delete it.
GameGuildPlan::~GameGuildPlan() = default;

void GameGuildPlan::showTabFocus(int tab) {
    LogicFirstPlay::getSingleton()->checkFirstPlay(MODULE_GUILDPLAN, tab - kInfoTab);

    // The panes reuse these ids, so the tabs are set while there is no pane.
    m_pane.reset();
    selectOnly(kTabs, tab);
    auto* container = get<ViewGroup>(kPanes);
    m_pane = makePane(tab);
    // Lets the buildings pane hang its upgrade panel on the window's root.
    m_pane->setPaneParentVG(root());
    container->addChild(m_pane->getPaneVG());
}

// The pane goes first: if it uses the key, say to hide the upgrade panel, the window stays open.
bool GameGuildPlan::onBackKeyClose() {
    return m_pane->onBackKeyClicked() || GameWindow::onBackKeyClose();
}
