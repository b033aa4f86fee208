/*
 * Lets the player pick a server group, then a line in it, and logs in there. Choosing a group
 * hides the list and asks LogicLogin for its lines. kLineListArrived brings the list back, and
 * entering a line leads to kRoleListReady, which opens the next window. Requests put up a wait
 * dialog, and the handlers for answers and failures take it down. Lines are read afresh from
 * LogicLogin, while the groups are copied once.
 */
#include "game/login/ServerChose.h"

#include "app/GameSceneManager.h"
#include "app/SceneID.h"
#include "game/login/LoginCommon.h"
#include "logic/logicLogin/LogicLogin.h"
#include "logic/logicLogin/LoginLogicAccount.h"
#include "util/CommonTexts.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

namespace {

constexpr int kLayout = 10000128;
constexpr int kLineLayout = 10000129;
enum LineViewId { kLowLoad = 110, kMiddleLoad = 111, kHighLoad = 112, kLineName = 130 };
enum Text { kGroupSuffixText = 60031, kLinePrefixText = 60032, kNoLineText = 60033, kAccountStateText = 60034 };

constexpr int kGroupsPerPage = 4;
constexpr int kMiddleLoadPercent = 35;
constexpr int kHighLoadPercent = 65;

// An event that can end a request needs a row here or a handler of its own, or the wait dialog
// would stay up.
constexpr std::pair<LogicLogin::Event, int> kFailureTexts[] = {
    {LogicLogin::kLoginRefused, login::kGameServerFailedText},
    {LogicLogin::kGameServerFailed, login::kGameServerFailedText},
    {LogicLogin::kLoginServerFailed, login::kLoginServerLostText},
    {LogicLogin::kAccountRefused, login::kAccountRefusedText},
    {LogicLogin::kAccountNotice, kAccountStateText},
};

const ModuleRegistration<ServerChose> registration(MODULE_SER_CHOSE);

const std::vector<GameServerSectionData>& lines() {
    return LogicLogin::getSingleton()->getLines();
}

LineViewId loadMarkOf(const GameServerSectionData& line) {
    // Multiplies instead of dividing, so a capacity of 0 does no harm and counts as high load.
    // With a capacity of 1000, 349 players are low, 350 to 649 middle and 650 high.
    const auto isBelow = [&](int percent) {
        return std::int64_t{100} * line.server.playerCount < percent * line.capacity;
    };
    return isBelow(kMiddleLoadPercent) ? kLowLoad : isBelow(kHighLoadPercent) ? kMiddleLoad : kHighLoad;
}

} // namespace

// The handlers are subscribed before setServerIndex(0) sends the first request, so its answer
// finds them in place. Without groups that call returns early and nothing is sent.
ServerChose::ServerChose() : GameWindow(kLayout, kPlain) {
    const auto groups = LoginLogicAccount::getSingleton()->getServerGroups();
    m_groups.assign(groups.begin(), groups.end());
    initLayout();
    followLogin();
    showPage(0);
    setServerIndex(0);
}

void ServerChose::initLayout() {
    setItems(
        kLines, kLineLayout, [] { return static_cast<int>(lines().size()); },
        [this](Views cell, int index) { fillLine(cell, index); });
    onItemTap(kLines, [this](int index) { selectLine(index); });
    for (int i = 0; i < kGroupsPerPage; ++i) {
        onTap(kFirstGroup + i, [this, i] { setServerIndex(m_pageStart + i); });
    }
    onTap(kEnter, [this] { enterLine(); });
    onTap(kAutomatic, [] {
        login::showWaitDialog();
        login::logInAnywhere();
    });
    onTap(kPreviousPage, [this] { showPage(m_pageStart - kGroupsPerPage); });
    onTap(kNextPage, [this] { showPage(m_pageStart + kGroupsPerPage); });
    for (const int button : {kPreviousPage, kNextPage}) {
        setVisible(button, std::ssize(m_groups) > kGroupsPerPage);
    }
    setNumber(kLastLine, std::max(LogicLogin::getLastLine(), 0));
}

void ServerChose::followLogin() {
    LogicLogin* logic = LogicLogin::getSingleton();
    subscribe(logic, LogicLogin::kLineListArrived, [this] { onLinesArrived(); });
    subscribe(logic, LogicLogin::kRoleListReady, [this] { onLoggedIn(); });
    for (const auto& [event, text] : kFailureTexts) {
        subscribe(logic, event, [text = text] {
            login::dismissWaitDialog();
            toastText(text);
        });
    }
    // A second handler for the same event: the table above gives the text, and this one goes back
    // to the login scene.
    subscribe(logic, LogicLogin::kAccountRefused, [] { GameSceneManager::getInstance()->startScene(kGameLoginScene); });
}

void ServerChose::showPage(int start) {
    m_pageStart = start;
    setEnabled(kPreviousPage, start > 0);
    setEnabled(kNextPage, start < std::ssize(m_groups));
    for (int i = 0; i < kGroupsPerPage; ++i) {
        const bool exists = start + i < std::ssize(m_groups);
        setVisible(kFirstGroup + i, exists);
        setSelected(kFirstGroup + i, start + i == m_groupIndex);
        if (exists) {
            setText(kFirstGroupName + i, std::to_string(m_groups[start + i]) + clientText(kGroupSuffixText));
        }
    }
}

void ServerChose::setServerIndex(int index) {
    if (index >= std::ssize(m_groups)) {
        return;
    }
    m_groupIndex = index;
    // The old index belongs to the previous group's lines. The list is hidden as well until the
    // new lines arrive, so that no old one can be picked meanwhile.
    m_lineIndex = kNone;
    showPage(m_pageStart);
    setVisible(kLines, false);
    login::showWaitDialog();
    LogicLogin::getSingleton()->requestDisconnectGameServer(false);
    LogicLogin::getSingleton()->requestLoginToServer(m_groups[index]);
}

void ServerChose::selectLine(int index) {
    m_lineIndex = index;
    withdrawText(kNoLineText);
    refreshList(kLines);
}

void ServerChose::fillLine(Views cell, int index) const {
    const GameServerSectionData& line = lines()[index];
    // While m_lineIndex is kNone no row matches, so none is marked.
    cell.root()->setSelected(index == m_lineIndex);
    cell.setText(kLineName, clientText(kLinePrefixText) + std::to_string(line.lineId.get()));
    for (const int mark : {kLowLoad, kMiddleLoad, kHighLoad}) {
        cell.setVisible(mark, mark == loadMarkOf(line));
    }
}

void ServerChose::enterLine() const {
    // The choice is only a position in a list that LogicLogin holds, so it is checked against the
    // list's present size before use.
    if (m_lineIndex == kNone || m_lineIndex >= std::ssize(lines())) {
        return toastText(kNoLineText);
    }
    login::showWaitDialog();
    LogicLogin::getSingleton()->requestLoginToGameServer(static_cast<int>(lines()[m_lineIndex].lineId), true);
}

void ServerChose::onLinesArrived() {
    login::dismissWaitDialog();
    // Clears the choice and redraws the rows from the new list before the list is shown.
    selectLine(kNone);
    setVisible(kLines, true);
}

void ServerChose::onLoggedIn() {
    login::dismissWaitDialog();
    open(login::roleCount() == 0 ? MODULE_ROLE_CREATE : MODULE_ROLE_CHOSE);
    close();
}
