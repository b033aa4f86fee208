// Owns the connection: from a login server to a game server, through the account's roles into the game, and back in
// after a loss. Its state is the gate for every other module's requests.
#pragma once

#include "app/SchedulerManager.h"
#include "engine/core/Subscription.h"
#include "logic/Logic.h"
#include "net/Connection.h"
#include "net/LineDelay.h"
#include "net/records/LoginRecords.h"
#include "net/records/RoleRecords.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct MSG_ACCOUNT_STATE_R;
struct MSG_CREATE_ROLE_R;
struct MSG_GET_ALL_GAMESERVER_INFO_R;
struct MSG_GET_CONNECTION_GAMESERVER_INFO_R;
struct MSG_LOGIN_CHECK_RESULT;
struct MSG_REENTER_GAME_R;
struct MSG_REGION_INFO;
struct MSG_ROLE_LIST_R;
struct MSG_ROLE_RENAME_R;
struct MSG_ROLL_ROLE_NAME_R;
struct MSG_TIME_SYNC;
struct MSG_USER_DELETE_ROLE_R;
struct MSG_USER_LOGIN_R;
struct MSG_USER_RESTORE_ROLE_R;

struct RoleCreateArg : EventArgs {
    explicit RoleCreateArg(int result) : result(result) {}

    int result;
};

struct GameAccountArg : EventArgs {
    explicit GameAccountArg(std::string text) : text(std::move(text)) {}

    std::string text;
};

struct RollNameArg : EventArgs {
    std::array<bool, 5> usable{};
    int firstUsable = -1;
};

class LogicLogin : public LogicNet<LogicLogin>, public ConnectionOwner {
public:
    enum class State { Idle, LoginServer, GameServer, Lost, Reconnecting, InGame };

    enum Event {
        kAccountRefused = 0,
        kLineListArrived = 1,
        kRoleListReady = 2, // also when the account has no role
        kLoginRefused = 3,
        kRoleDeleted = 4,
        kRoleDeleteFailed = 5,
        kRoleCreated = 6,      // RoleCreateArg; the new role is first in the list
        kRoleCreateFailed = 7, // RoleCreateArg
        kReconnectOffered = 8,
        kReconnecting = 9,
        kDisconnected = 10,
        kForcedOffline = 11,
        kLoginServerFailed = 12,
        kGameServerFailed = 13,
        kReconnected = 14,
        kRoleRestored = 15,
        kAccountNotice = 16, // GameAccountArg
        kClockSynchronised = 17,
        kRoleRenamed = 18, // ULLONGAgrs: the role's id, which may be another player's
        kRenameRefused = 19,
        kNamesChecked = 1006, // RollNameArg
    };

    static constexpr int kNameTaken = 2003; // a result of creating and of renaming

    LogicLogin();
    ~LogicLogin() override;

    void init() override;
    void reset() override;

    // Asks for the group's lines, one of which then goes to requestLoginToGameServer.
    void requestLoginToServer(int group);
    // Lets the login server choose the line. With no group, takes the last one used or else the recommended one.
    void requestAutoToLoginServer(int group);
    void requestConnectionLoginServer(std::string_view ip, int port);
    void requestLoginToGameServer(int line, bool rememberGroup);
    void requestReconnect();
    // Leaves the state as it is.
    void requestDisconnectGameServer(bool notify);

    void requestRoleListLoad();
    void requestRoleCreate(int career, std::string_view name);
    void requestAutoRoleCreate();
    void requestRoleDelete(std::uint64_t roleId);
    void requestRestoreRole(std::uint64_t roleId);
    void requestChangeName(std::string_view name);
    void requestEnterGame(std::uint64_t roleId);
    void requestFirstEnter(bool skipOpening);
    void requestExitGame();
    // The server left a request of the way into or out of a map unanswered. A reconnection would find the same
    // silence, so the line is dropped and the notice leads to a new login.
    void abandonGame();

    void requestPulse();
    void requestTimeSync();

    void notifyDisConnected() override;
    bool isInGame() const override { return m_state == State::InGame; }
    bool isRoleEntered() const override { return m_roleId != 0; }

    State getState() const { return m_state; }
    // From the stored settings; -1 when there is none.
    static int getLastGroup();
    static int getLastLine();
    int getChosenGroup() const { return m_chosenGroup; }
    const std::vector<GameServerSectionData>& getLines() const { return m_lines; }
    const RegionInfo& getRegion() const { return m_region; }
    bool isCreatedToday() const { return m_createdToday; }
    std::uint64_t getLastPulseTime() const { return m_lastPulseTime; }
    // How late what the server relays reaches this client, by the round trips of the time checks on this line.
    const LineDelay& getLineDelay() const { return m_lineDelay; }

    // Roles that await deletion come last.
    const std::vector<RoleListInfo>& getRoleList() const { return m_roles; }
    // Null for a role that is not listed.
    const RoleListInfo* getSummaryByRoleID(std::uint64_t roleId) const;
    // The role last entered, or 0.
    std::uint64_t getRoleId() const { return m_roleId; }
    bool isRoleLoaded() const { return m_roleLoaded; }

private:
    // Pauses the battle while the application is in the background, and logs out after a long absence.
    class BackgroundWorker {
    public:
        explicit BackgroundWorker(LogicLogin& login);
        bool hasBeenAwayTooLong() const;

    private:
        void onEnterBackground();
        void suspendPlay();
        void onWakeUp(float dt);

        LogicLogin& m_login;
        engine::Subscription m_observer;
        std::uint64_t m_leftAt = 0;
        bool m_inBackground = false;
        bool m_pausedBattle = false;
    };

    // The answer that the last request of the login flow or the role choice waits for. An answer that nothing waits
    // for is a peer's unchecked word, and is dropped.
    enum class Reply {
        None,
        LoginCheck,
        LineList,
        ServerAddress,
        GameLogin,
        ReEntry,
        SignInRoles, // the list that ends the sign-in
        Roles,       // the list again, after leaving the game
        NewRole,
        DeletedRole,
        RestoredRole,
        RoleLoaded,
    };

    void initializeMsgFunc();
    void enterState(State state, Event event);
    void awaitReply(Reply reply);
    // Whether this answer was waited for; the wait then ends.
    bool accept(Reply reply);
    void onReplyOverdue();
    int groupWithServers(int group) const;
    void connectToGroup(int group);
    void requestConnectionGameServer(std::string_view ip, int port);
    void requestUserLogin();
    void requestReEnterGame(std::string_view ip, int port);
    RoleListInfo* findRole(std::uint64_t roleId);
    void sequenceRoleList();
    void handleLossInGame();

    void onLoginServerCheckedResp(const MSG_LOGIN_CHECK_RESULT& reply);
    void onLoginServerGSList(const MSG_GET_ALL_GAMESERVER_INFO_R& reply);
    void onGameServerLoginInfoResp(const MSG_GET_CONNECTION_GAMESERVER_INFO_R& reply);
    void onUserLoginBroadcast(const MSG_USER_LOGIN_R& reply);
    void onLoginServerInfo(const MSG_REGION_INFO& message);
    void onRoleListLoadBroadcast(const MSG_ROLE_LIST_R& reply);
    void onRoleLoadFinish();
    void onRoleNameBroadcast(const MSG_ROLL_ROLE_NAME_R& reply);
    void onRoleCreateBroadcast(const MSG_CREATE_ROLE_R& reply);
    void onRoleDeleteBroadcast(const MSG_USER_DELETE_ROLE_R& reply);
    void onRoleRestoreBroadcast(const MSG_USER_RESTORE_ROLE_R& reply);
    void onChangeNameBroadcast(const MSG_ROLE_RENAME_R& reply);
    void onForceOffline();
    void onReEnterResp(const MSG_REENTER_GAME_R& reply);
    void onTimeSync(const MSG_TIME_SYNC& reply);
    void onPulse();
    void onMsgAccountStateBroadcast(const MSG_ACCOUNT_STATE_R& message);

    State m_state = State::Idle;
    Reply m_awaited = Reply::None;
    Timer m_replyTimer;
    int m_chosenGroup = -1;
    std::vector<GameServerSectionData> m_lines;
    RegionInfo m_region;
    bool m_createdToday = false;
    bool m_loginReported = false;
    std::uint64_t m_lastPulseTime = 0;
    LineDelay m_lineDelay;

    std::vector<RoleListInfo> m_roles;
    std::uint64_t m_roleId = 0;
    bool m_roleLoaded = false;
    bool m_firstEntryAsked = false; // once for each role entered
    RollNameArg m_nameCheck;

    BackgroundWorker m_background{*this};
};
