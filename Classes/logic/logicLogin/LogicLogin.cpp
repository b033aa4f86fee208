/*
 * Each request sends a message and names the one answer it waits for, and the matching handler
 * goes on only if accept() finds that answer still awaited. Sign-in runs from a login server's
 * check to a line's address, then a second login on the game server, the role list and the entry
 * of a role. m_state decides where a shared handler leads: in Reconnecting the same answers go to
 * MSG_REENTER_GAME instead of the role list. Overdue answers and lost connections mostly meet in
 * notifyDisConnected, which turns the state into the next state and its event. The nested
 * BackgroundWorker pauses or drops the game when the application leaves the screen and settles the
 * matter on the first frame after.
 */
#include "logic/logicLogin/LogicLogin.h"

#include "app/GameSceneManager.h"
#include "app/RPGGame.h"
#include "app/SceneID.h"
#include "engine/core/Notifications.h"
#include "engine/io/Settings.h"
#include "landbattle/entity/LandPlayer.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicBattle/LogicPlayerMgr.h"
#include "logic/logicFriend/FriendLogic.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicLogin/LoginLogicAccount.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicTeam/LogicTeam.h"
#include "net/messages/LoginMessages.h"
#include "net/messages/RoleListMessages.h"
#include "platform/AccountHelper.h"
#include "platform/PlatformConfig.h"
#include "util/Random.h"
#include "util/StringUtil.h"
#include "util/TimeUtil.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kNoGroup = LoginLogicAccount::kNoGroup;
constexpr int kNoLine = -1;
constexpr std::int64_t kSecondsPerDay = 86'400;
// The server gives up on a silent client after about this long.
constexpr std::uint64_t kLongAbsenceMs = 250'000;
// As long as the pulse waits for its echo.
constexpr float kReplySeconds = 10;

enum ClientText {
    kRenameFailedText = 40049,
    kNameTakenText = 40156,
    // The date goes between this text and kBlockedUntilEndText.
    kBlockedUntilText = 40174,
    kBlockedUntilEndText = 40176,
};

// Flushed at once, so that the group and line last used are on record even if the application ends
// before the sign-in does.
void store(std::string_view key, int value) {
    engine::Settings::instance().setInt(key, value);
    engine::Settings::instance().flush();
}

// Whatever is still open would make the connection ignore the new address.
void connectTo(std::string_view ip, int port) {
    Connection* connection = Connection::getInstance();
    connection->shutDown();
    connection->ready(ip, static_cast<std::uint16_t>(port));
    connection->connect();
}

// The device's clock, without the server's offset kept in TimeUtil::s_serverDelta.
std::int64_t nowInSeconds() {
    return static_cast<std::int64_t>(TimeUtil::getSystemMilliSecond() / 1000);
}

} // namespace

LogicLogin::LogicLogin() {
    openGate();
    Connection::getInstance()->setOwner(this);
}

LogicLogin::~LogicLogin() {
    // Takes back the pointer given in the constructor, so that the connection cannot report to an
    // object that is gone.
    Connection::getInstance()->setOwner(nullptr);
}

void LogicLogin::init() {
    initializeMsgFunc();
}

// Handlers that take no argument need their message type spelled out, because there is no
// parameter to deduce it from.
void LogicLogin::initializeMsgFunc() {
    registeFunc(&LogicLogin::onLoginServerCheckedResp);
    registeFunc(&LogicLogin::onLoginServerGSList);
    registeFunc(&LogicLogin::onGameServerLoginInfoResp);
    registeFunc(&LogicLogin::onUserLoginBroadcast);
    registeFunc(&LogicLogin::onLoginServerInfo);
    registeFunc(&LogicLogin::onRoleListLoadBroadcast);
    registeFunc<MSG_ROLE_LOAD_FINISH>(&LogicLogin::onRoleLoadFinish);
    registeFunc(&LogicLogin::onRoleNameBroadcast);
    registeFunc(&LogicLogin::onRoleCreateBroadcast);
    registeFunc(&LogicLogin::onRoleDeleteBroadcast);
    registeFunc<MSG_TAKE_OVER>(&LogicLogin::onForceOffline);
    registeFunc(&LogicLogin::onReEnterResp);
    registeFunc(&LogicLogin::onTimeSync);
    registeFunc<MSG_PULSE>(&LogicLogin::onPulse);
    registeFunc(&LogicLogin::onRoleRestoreBroadcast);
    registeFunc(&LogicLogin::onMsgAccountStateBroadcast);
    registeFunc(&LogicLogin::onChangeNameBroadcast);
}

// Forgets the roles and the role entered, but neither the state, the awaited answer nor the
// connection. m_loginReported stays too, so a later sign-in is not reported again.
void LogicLogin::reset() {
    m_roles.clear();
    m_roleId = 0;
    m_roleLoaded = false;
    m_firstEntryAsked = false;
}

// The state changes before the event goes out, so a listener that asks isInGame() or getState()
// gets the new one.
void LogicLogin::enterState(State state, Event event) {
    m_state = state;
    fireEvent(event);
}

// There is one wait at a time: a new one replaces the old with its timer, and the earlier answer
// is then dropped if it still comes. Reply::None only ends the wait. Without a Game the wait is
// recorded but has no time limit.
void LogicLogin::awaitReply(Reply reply) {
    m_awaited = reply;
    m_replyTimer.cancel();
    if (Game* game = Game::getInstance(); game && reply != Reply::None)
        m_replyTimer = game->getSchedulerManager().start(SchedulerManager::kOnce, kReplySeconds,
                                                         [this](float) { onReplyOverdue(); });
}

// An answer that does not match leaves the current wait and its timer running, so a stray message
// can neither end nor prolong it.
bool LogicLogin::accept(Reply reply) {
    if (m_awaited != reply)
        return false;
    awaitReply(Reply::None);
    return true;
}

void LogicLogin::onReplyOverdue() {
    Connection* connection = Connection::getInstance();
    // A connection still being made has the system's own time-out, which reports the failure.
    if (connection->isConnecting())
        return awaitReply(m_awaited);
    // Copied first, because awaitReply clears m_awaited and the choice below still needs it.
    const Reply overdue = m_awaited;
    awaitReply(Reply::None);
    connection->shutDown();
    // The game server took the login but never finished it: the sign-in offers to try again, as for a refusal.
    if (overdue == Reply::SignInRoles)
        return enterState(State::Idle, kGameServerFailed);
    notifyDisConnected();
}

int LogicLogin::getLastGroup() {
    return engine::Settings::instance().getInt(PlatformConfig::kUserLastGroup, kNoGroup);
}

int LogicLogin::getLastLine() {
    return engine::Settings::instance().getInt(PlatformConfig::kUserLastLine, kNoLine);
}

// The login server

void LogicLogin::requestLoginToServer(int group) {
    // Read again in onLoginServerCheckedResp, where a real group leads to the list of lines and
    // kNoGroup to a line chosen by the server.
    m_chosenGroup = group;
    connectToGroup(groupWithServers(group));
}

// The group is settled before it is stored. With no group given, 7 stored from last time and 7 no
// longer among the server groups, a recommended group of 3 is both stored and used.
void LogicLogin::requestAutoToLoginServer(int group) {
    m_chosenGroup = kNoGroup;
    const int used = groupWithServers(group == kNoGroup ? getLastGroup() : group);
    store(PlatformConfig::kUserLastGroup, used);
    connectToGroup(used);
}

int LogicLogin::groupWithServers(int group) const {
    const LoginLogicAccount* account = LoginLogicAccount::getSingleton();
    return account->getServerGroups().contains(group) ? group : account->getRecommendedGroup();
}

void LogicLogin::connectToGroup(int group) {
    const auto servers = LoginLogicAccount::getSingleton()->getGroupLoginServers(group);
    // Nothing has been opened or awaited yet, so the failure is reported straight away. It also
    // keeps randomElement from an empty list.
    if (servers.empty())
        return enterState(State::Idle, kLoginServerFailed);
    const auto& server = randomElement(servers);
    requestConnectionLoginServer(server.ip, server.port);
}

// A reconnection passes through here as well and must keep its state: with LoginServer in its
// place, the login check would lead to the choice of a line instead of back into the game.
void LogicLogin::requestConnectionLoginServer(std::string_view ip, int port) {
    connectTo(ip, port);
    requestUserLogin();
    awaitReply(Reply::LoginCheck);
    if (m_state != State::Reconnecting)
        m_state = State::LoginServer;
}

void LogicLogin::requestUserLogin() {
    const LoginLogicAccount* account = LoginLogicAccount::getSingleton();
    sendMsg(MSG_USER_LOGIN{.accountId = account->getAccountId(),
                           .accessKey = account->getAccessKey(),
                           .deviceId = PlatformConfig::getUniqueID()});
}

void LogicLogin::onLoginServerCheckedResp(const MSG_LOGIN_CHECK_RESULT& reply) {
    if (!accept(Reply::LoginCheck))
        return;
    // A reconnection goes to the line stored last and leaves the stored group alone. A refusal is
    // handled as another loss: notifyDisConnected, still in Reconnecting, either offers a new
    // attempt or ends the session.
    if (m_state == State::Reconnecting) {
        if (reply.accepted)
            return requestLoginToGameServer(getLastLine(), false);
        Connection::getInstance()->shutDown();
        return notifyDisConnected();
    }
    if (!reply.accepted) {
        AccountHelper::InvalidateAccountSession();
        Connection::getInstance()->shutDown();
        return fireEvent(kAccountRefused);
    }
    if (m_chosenGroup == kNoGroup) {
        sendMsg(MSG_GET_CONNECTION_GAMESERVER_INFO());
        return awaitReply(Reply::ServerAddress);
    }
    // Emptied before asking, so getLines() does not show another group's lines while the answer is
    // on its way.
    m_lines.clear();
    sendMsg(MSG_GET_ALL_GAMESERVER_INFO());
    awaitReply(Reply::LineList);
}

void LogicLogin::onLoginServerGSList(const MSG_GET_ALL_GAMESERVER_INFO_R& reply) {
    // The player chooses a line from it, which takes as long as it takes.
    if (!accept(Reply::LineList))
        return;
    m_lines.assign(reply.entries().begin(), reply.entries().end());
    fireEvent(kLineListArrived);
}

void LogicLogin::requestLoginToGameServer(int line, bool rememberGroup) {
    sendMsg(MSG_SELECT_CONNECTION_GAMESERVER{.lineId = line});
    awaitReply(Reply::ServerAddress);
    if (rememberGroup)
        store(PlatformConfig::kUserLastGroup, m_chosenGroup);
}

// The game server

void LogicLogin::onGameServerLoginInfoResp(const MSG_GET_CONNECTION_GAMESERVER_INFO_R& reply) {
    if (!accept(Reply::ServerAddress))
        return;
    // Stored for the way back: a reconnection asks for this line by getLastLine().
    store(PlatformConfig::kUserLastLine, reply.lineId);
    if (m_state == State::Reconnecting)
        return requestReEnterGame(reply.address, reply.port);
    // The order matters: the old connection is replaced first, so that the login which follows
    // goes to the game server. The wait begins last.
    requestConnectionGameServer(reply.address, reply.port);
    requestUserLogin();
    awaitReply(Reply::GameLogin);
}

// Clearing the roles here is what lets an account with none announce an empty list later without
// asking for it. A reconnection does not use this method and keeps its list.
void LogicLogin::requestConnectionGameServer(std::string_view ip, int port) {
    connectTo(ip, port);
    m_roles.clear();
    m_state = State::GameServer;
}

void LogicLogin::onUserLoginBroadcast(const MSG_USER_LOGIN_R& reply) {
    if (!accept(Reply::GameLogin))
        return;
    if (reply.accepted && m_state == State::Reconnecting)
        return;
    // Whole days are compared, not a span of 24 hours. An account created at second 172,900 falls
    // in day 2; at 259,100 it is still day 2 and counts as today, at 259,200 day 3 begins and it
    // does not. A creation day ahead of the device's clock counts as today too.
    m_createdToday = nowInSeconds() / kSecondsPerDay <= reply.accountCreateTime / kSecondsPerDay;

    if (!reply.accepted) {
        if (m_state == State::Reconnecting)
            notifyDisConnected();
        // The state is Idle before the disconnection, so no logout is sent for a login that was
        // refused.
        enterState(State::Idle, kGameServerFailed);
        requestDisconnectGameServer(false);
        return fireEvent(kLoginRefused);
    }
    m_state = State::InGame;
    m_lineDelay.reset(); // a new line
    if (reply.roleCount > 0) {
        requestRoleListLoad();
        // Replaces the wait for Reply::Roles that requestRoleListLoad has just set, so it has to
        // come after it. If this list is overdue, onReplyOverdue reports a failed sign-in rather
        // than a loss in the game.
        awaitReply(Reply::SignInRoles);
    } else {
        fireEvent(kRoleListReady);
    }
    // The exchange lets the first accepted login through and stops later ones, such as those after
    // a change of line.
    if (!std::exchange(m_loginReported, true))
        AccountHelper::NotifyAccountLogin(reply.roleCount, reply.accountCreateTime);
}

void LogicLogin::onLoginServerInfo(const MSG_REGION_INFO& message) {
    m_region = message.region;
}

void LogicLogin::onMsgAccountStateBroadcast(const MSG_ACCOUNT_STATE_R& message) {
    std::string text = StringUtil::getClientStr(kBlockedUntilText);
    text += TimeUtil::toServerDateAndTime(message.blockedUntil, TimeUtil::kDateAndTime);
    text += StringUtil::getClientStr(kBlockedUntilEndText);
    fireEvent(kAccountNotice, GameAccountArg(std::move(text)));
}

// Roles

const RoleListInfo* LogicLogin::getSummaryByRoleID(std::uint64_t roleId) const {
    // The pointer leads into m_roles, so it must not be kept across a new list, an added role or a
    // sort.
    const auto found = std::ranges::find_if(m_roles, [&](const auto& role) { return role.summary.roleId == roleId; });
    return found == m_roles.end() ? nullptr : &*found;
}

RoleListInfo* LogicLogin::findRole(std::uint64_t roleId) {
    // The cast is sound because this method is not const, so m_roles itself may be changed.
    return const_cast<RoleListInfo*>(getSummaryByRoleID(roleId));
}

// A deleteTime of 0 means the role is not awaiting deletion, so ascending order puts those roles
// first. Among equal times the one played last leads. A (0, played at 50), B (0, played at 90) and
// C (deleted at 700) become B, A, C.
void LogicLogin::sequenceRoleList() {
    std::ranges::stable_sort(m_roles, [](const RoleListInfo& a, const RoleListInfo& b) {
        if (a.summary.deleteTime != b.summary.deleteTime)
            return a.summary.deleteTime < b.summary.deleteTime;
        return a.lastPlayTime > b.lastPlayTime;
    });
}

void LogicLogin::requestRoleListLoad() {
    sendMsg(MSG_ROLE_LIST());
    awaitReply(Reply::Roles);
}

void LogicLogin::onRoleListLoadBroadcast(const MSG_ROLE_LIST_R& reply) {
    // Another account's list would put its roles behind the heroes shown.
    if (!accept(Reply::SignInRoles) && !accept(Reply::Roles))
        return;
    m_roles.assign(reply.entries().begin(), reply.entries().end());
    sequenceRoleList();
    fireEvent(kRoleListReady);
}

void LogicLogin::requestRoleCreate(int career, std::string_view name) {
    sendMsg(MSG_CREATE_ROLE{.name = name, .career = career});
    awaitReply(Reply::NewRole);
}

void LogicLogin::requestAutoRoleCreate() {
    sendMsg(MSG_SHORTCUT_CREATE_ROLE{.career = randomElement(kPlayableCareers)});
    awaitReply(Reply::NewRole);
}

void LogicLogin::onRoleCreateBroadcast(const MSG_CREATE_ROLE_R& reply) {
    if (!accept(Reply::NewRole))
        return;
    if (reply.result != 0)
        return fireEvent(kRoleCreateFailed, RoleCreateArg(reply.result));
    // Put in front by hand rather than by sequenceRoleList, since no play time is filled in for it
    // to be sorted by.
    m_roles.insert(m_roles.begin(),
                   {.summary = {.roleId = reply.roleId, .name = reply.name, .career = reply.career, .level = 1}});
    fireEvent(kRoleCreated, RoleCreateArg(reply.result));
}

void LogicLogin::onRoleNameBroadcast(const MSG_ROLL_ROLE_NAME_R& reply) {
    // Each flag becomes one entry of usable, which has room for five, so the reply must not hold
    // more. Flags of 0, 0, 1, 0, 1 give a firstUsable of 2, counted from 0.
    std::ranges::transform(reply.valid, m_nameCheck.usable.begin(), [](U8 flag) { return flag != 0; });
    if (const auto first = std::ranges::find(m_nameCheck.usable, true); first != m_nameCheck.usable.end())
        m_nameCheck.firstUsable = static_cast<int>(std::distance(m_nameCheck.usable.begin(), first));
    fireEvent(kNamesChecked, m_nameCheck);
}

void LogicLogin::requestRoleDelete(std::uint64_t roleId) {
    sendMsg(MSG_USER_DELETE_ROLE{.roleId = roleId});
    awaitReply(Reply::DeletedRole);
}

void LogicLogin::onRoleDeleteBroadcast(const MSG_USER_DELETE_ROLE_R& reply) {
    if (!accept(Reply::DeletedRole))
        return;
    if (reply.result != 0)
        return fireEvent(kRoleDeleteFailed);
    // The role stays in the list with a time of deletion, which moves it behind those that are
    // kept and leaves it there to be restored. The time is the device's own, not one from the
    // server.
    if (RoleListInfo* role = findRole(reply.roleId))
        role->summary.deleteTime = nowInSeconds();
    sequenceRoleList();
    fireEvent(kRoleDeleted);
}

void LogicLogin::requestRestoreRole(std::uint64_t roleId) {
    sendMsg(MSG_USER_RESTORE_ROLE{.roleId = roleId});
    awaitReply(Reply::RestoredRole);
}

void LogicLogin::onRoleRestoreBroadcast(const MSG_USER_RESTORE_ROLE_R& reply) {
    if (!accept(Reply::RestoredRole))
        return;
    RoleListInfo* role = findRole(reply.roleId);
    // A refused restoration, or one for a role not listed, changes nothing and fires no event.
    if (reply.result != 0 || !role)
        return;
    role->summary.deleteTime = 0;
    fireEvent(kRoleRestored);
}

// No answer is awaited, so a silent server does not cost the connection here. The handler takes
// any rename that arrives, since it may concern another player.
void LogicLogin::requestChangeName(std::string_view name) {
    sendMsg(MSG_ROLE_RENAME{.name = name});
}

void LogicLogin::onChangeNameBroadcast(const MSG_ROLE_RENAME_R& reply) {
    if (reply.result != 0) {
        StringUtil::ToastClientStr(reply.result == kNameTaken ? kNameTakenText : kRenameFailedText);
        return fireEvent(kRenameRefused);
    }
    LandPlayer* player = LogicPlayerMgr::getSingleton()->getPlayer(reply.roleId);
    if (!player) {
        // A teammate out of sight, whose card names it all the same.
        player = LogicTeam::getSingleton()->getTeamMemberPlayerByid(reply.roleId);
    }
    if (player) {
        player->setName(reply.name.str());
        player->updateSurface();
    }

    // Done even when no entity was found, because a friend may be renamed while nowhere near.
    FriendLogic::getSingleton()->rename(reply.roleId, reply.name.view());
    fireEvent(kRoleRenamed, ULLONGAgrs(reply.roleId));
}

void LogicLogin::requestEnterGame(std::uint64_t roleId) {
    // Only a listed role can be entered, as its career is needed to create the hero.
    const RoleListInfo* role = getSummaryByRoleID(roleId);
    if (!role)
        return;
    sendMsg(MSG_ENTER_GAME{.roleId = roleId});
    // The hero's data come first, and then the first map with the word that the role is loaded.
    awaitReply(Reply::RoleLoaded);
    // From here on isRoleEntered() is true. Clearing m_firstEntryAsked gives this role its own
    // single call of requestFirstEnter.
    m_roleId = roleId;
    m_firstEntryAsked = false;
    LogicHeroData::getSingleton()->createHero(roleId, role->summary.career);
}

void LogicLogin::requestFirstEnter(bool skipOpening) {
    // The hero's data may come again, and the server's word alone asks for nothing.
    if (m_roleId == 0 || std::exchange(m_firstEntryAsked, true))
        return;
    sendMsg(MSG_REQUEST_ENTER_FIRST{.skipOpening = skipOpening});
    awaitReply(Reply::RoleLoaded);
    LogicMap::getSingleton()->awaitMap();
}

void LogicLogin::onRoleLoadFinish() {
    // m_roleLoaded later decides whether a loss may be followed by a reconnection, so only an
    // awaited message sets it.
    if (accept(Reply::RoleLoaded))
        m_roleLoaded = true;
}

void LogicLogin::requestExitGame() {
    sendMsg(MSG_EXIT_GAME());
    // Leaving a role is answered with the role list, which onRoleListLoadBroadcast would drop
    // without this wait.
    awaitReply(Reply::Roles);
}

void LogicLogin::abandonGame() {
    // A line already lost has told the player, and a new one is being made or offered.
    if (!isInGame())
        return;
    awaitReply(Reply::None);
    Connection::getInstance()->shutDown();
    enterState(State::Idle, kDisconnected);
}

// Keeping the connection alive

void LogicLogin::requestPulse() {
    if (isInGame())
        sendMsg(MSG_PULSE());
}

void LogicLogin::onPulse() {
    m_lastPulseTime = TimeUtil::getSystemMilliSecond();
}

void LogicLogin::requestTimeSync() {
    if (isInGame())
        sendMsg(MSG_TIME_SYNC{.clientTime = TimeUtil::getSystemMilliSecond()});
}

void LogicLogin::onTimeSync(const MSG_TIME_SYNC& reply) {
    m_lineDelay.heard(reply.clientTime, TimeUtil::getSystemMilliSecond());
    // Positive when the server's clock is ahead. A check sent at 10,000 and stamped 12,040 by the
    // server gives 2,040, whenever the answer arrives. The cast turns the wrapped unsigned
    // difference into a negative number when the server is behind.
    TimeUtil::s_serverDelta = static_cast<std::int64_t>(reply.serverTime - reply.clientTime);
    fireEvent(kClockSynchronised);
}

// Losing it and getting it back

void LogicLogin::requestDisconnectGameServer(bool notify) {
    Connection* connection = Connection::getInstance();
    if (connection->isConnected() && isInGame()) {
        sendMsg(MSG_USER_LOGOUT());
        // The logout has to leave before the connection is closed on the next step.
        connection->flush();
    }
    connection->shutDown();
    awaitReply(Reply::None);
    if (notify)
        fireEvent(kDisconnected);
}

void LogicLogin::onForceOffline() {
    if (!isInGame())
        return;
    // Idle comes before the shutdown, so a loss reported because of it finds nothing to do in
    // notifyDisConnected.
    enterState(State::Idle, kForcedOffline);
    Connection::getInstance()->shutDown();
}

// The wait ends first, so its timer cannot report the same loss a second time. Lost falls back to
// Idle, while a failed reconnection is treated like a loss in the game and may be offered again.
void LogicLogin::notifyDisConnected() {
    awaitReply(Reply::None);
    switch (m_state) {
    case State::Idle: return;
    case State::LoginServer: return enterState(State::Idle, kLoginServerFailed);
    case State::GameServer: return enterState(State::Idle, kGameServerFailed);
    case State::Lost: return enterState(State::Idle, kDisconnected);
    case State::Reconnecting:
    case State::InGame: return handleLossInGame();
    }
}

void LogicLogin::handleLossInGame() {
    // Waking up deals with it.
    if (m_background.hasBeenAwayTooLong())
        return;
    // A way back is offered only to a loaded role outside the city scene. In the city, or before
    // loading is done, the player is simply disconnected.
    if (m_roleLoaded && GameSceneManager::getInstance()->getRunningSceneID() != kCityScene)
        enterState(State::Lost, kReconnectOffered);
    else
        enterState(State::Idle, kDisconnected);
}

void LogicLogin::requestReconnect() {
    // Set before the account sign-in starts, because this state is what sends the later answers
    // along the way back.
    enterState(State::Reconnecting, kReconnecting);
    AccountHelper::LoginToVornik();
}

void LogicLogin::requestReEnterGame(std::string_view ip, int port) {
    const LoginLogicAccount* account = LoginLogicAccount::getSingleton();
    connectTo(ip, port);
    // One message stands for both the login and the choice of a role, so neither MSG_USER_LOGIN
    // nor the role list is needed here.
    sendMsg(MSG_REENTER_GAME{
        .accountId = account->getAccountId(), .roleId = m_roleId, .accessKey = account->getAccessKey()});
    awaitReply(Reply::ReEntry);
}

void LogicLogin::onReEnterResp(const MSG_REENTER_GAME_R& reply) {
    if (!accept(Reply::ReEntry))
        return;
    if (!reply.accepted) {
        // With the state already Idle, the disconnection sends no logout and only announces the
        // end.
        m_state = State::Idle;
        return requestDisconnectGameServer(true);
    }
    // The round trips measured on the lost line say nothing about the new one.
    m_lineDelay.reset();
    enterState(State::InGame, kReconnected);
    Game::getInstance()->setPaused(false);
}

// The background

LogicLogin::BackgroundWorker::BackgroundWorker(LogicLogin& login)
    : m_login(login),
      m_observer(engine::observeNotification(engine::kEventComeToBackground, [this] { onEnterBackground(); })) {}

bool LogicLogin::BackgroundWorker::hasBeenAwayTooLong() const {
    // m_inBackground guards against an m_leftAt left over from an earlier absence. Having left at
    // 1,000,000, the limit is reached at 1,250,000.
    return m_inBackground && TimeUtil::getSystemMilliSecond() - m_leftAt >= kLongAbsenceMs;
}

void LogicLogin::BackgroundWorker::onEnterBackground() {
    RPGGame* game = RPGGame::getInstance();
    if (!game || !game->isInit())
        return;
    // A battle already paused here is not paused twice. Play is suspended before m_inBackground is
    // set, so a team's line let go in suspendPlay is handled at once and not put off until the
    // return.
    if (!m_pausedBattle && m_login.getRoleId() != 0)
        suspendPlay();
    m_leftAt = TimeUtil::getSystemMilliSecond();
    m_inBackground = true;
    // No frame runs in the background, so the next one is the first after the return.
    game->scheduleOnce(this, &BackgroundWorker::onWakeUp);
}

void LogicLogin::BackgroundWorker::suspendPlay() {
    // A team's fight cannot be paused, so the others go on without the hero. Her line is let go as a lost one, with no
    // logout, which would take her out of the team: the server holds her place in it until she is back.
    if (const LogicTeam* team = LogicTeam::getSingleton(); team->haveTeam() && !team->getTeammates().empty()) {
        Connection::getInstance()->shutDown();
        m_login.notifyDisConnected();
        return;
    }
    // A game that was already paused is left alone, and m_pausedBattle stays false, so waking up
    // does not resume a pause made elsewhere.
    if (!Game::getInstance()->isPaused())
        m_pausedBattle = LogicBattle::getSingleton()->requestBattlePause();
}

void LogicLogin::BackgroundWorker::onWakeUp(float /*dt*/) {
    if (m_pausedBattle && m_login.isInGame())
        LogicBattle::getSingleton()->requestBattleResume();
    m_pausedBattle = false;
    // Has to run before m_inBackground is cleared, since hasBeenAwayTooLong() is false without it.
    if (m_login.isInGame() && hasBeenAwayTooLong())
        m_login.requestDisconnectGameServer(true);
    m_inBackground = false;
}
