// From the account service to the role choice: the access key, the lines, taking over an account, reconnection and
// keep-alive.
#include "devserver/core/JsonText.h"
#include "devserver/core/Server.h"
#include "net/messages/LoginMessages.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace devserver {
namespace {

// All lines lead to the one world. Their players are made up, so that the list shows each kind of load.
struct Line {
    int id;
    int players;
};
constexpr std::array<Line, 3> kLines{{{1, 20}, {2, 90}, {3, 160}}};
constexpr int kLineCapacity = 200;

class Login : public Feature {
public:
    explicit Login(Server& server) : Feature(server) {
        server.web().route("/account/login", std::bind_front(&Login::onSignIn, this));
        handle(Stage::AtLoginPort, &Login::onLoginPortLogin);
        handle(Stage::ChoosingLine, &Login::onListLines);
        handle(Stage::ChoosingLine, &Login::onAnyLine);
        handle(Stage::ChoosingLine, &Login::onSelectLine);
        handle(Stage::AtGamePort, &Login::onGamePortLogin);
        handle(Stage::AtGamePort, &Login::onReenter);
        for (const Stage stage : {Stage::ChoosingRole, Stage::Playing}) {
            handle(stage, &Login::onPulse);
            handle(stage, &Login::onTimeSync);
            handle(stage, &Login::onLogout);
        }
    }

private:
    // Accounts have no passwords: whoever can reach the port may be anyone.
    WebReply onSignIn(const WebRequest& request) {
        const std::string name = request.parameter("name");
        if (name.empty()) {
            return {.status = kHttpBadRequest};
        }
        const Account& account = server().accounts().named(name);
        return {JsonText::object({{"id", std::to_string(account.id)}, {"key", account.accessKey}}).str()};
    }

    void onLoginPortLogin(Client& client, const MSG_USER_LOGIN& request) {
        Account* account = server().accounts().authenticate(request.accountId, request.accessKey);
        if (account)
            client.admit(*account);
        client.send(MSG_LOGIN_CHECK_RESULT{.accepted = account != nullptr});
    }

    void onListLines(Client& client, const MSG_GET_ALL_GAMESERVER_INFO&) {
        MSG_GET_ALL_GAMESERVER_INFO_R reply;
        for (const Line& line : kLines)
            reply.add({.lineId = line.id, .capacity = kLineCapacity, .server = {.playerCount = line.players}});
        client.send(reply);
    }

    void onAnyLine(Client& client, const MSG_GET_CONNECTION_GAMESERVER_INFO&) { sendLine(client, kLines.front()); }

    void onSelectLine(Client& client, const MSG_SELECT_CONNECTION_GAMESERVER& request) {
        const auto* line = std::ranges::find(kLines, request.lineId.get(), &Line::id);
        sendLine(client, line == kLines.end() ? kLines.front() : *line);
    }

    void sendLine(Client& client, const Line& line) {
        client.send(MSG_GET_CONNECTION_GAMESERVER_INFO_R{
            .address = client.localAddress(), .port = server().gamePort(), .lineId = line.id});
    }

    void onGamePortLogin(Client& client, const MSG_USER_LOGIN& request) {
        Account* account = server().accounts().authenticate(request.accountId, request.accessKey);
        if (!account)
            return client.send(MSG_USER_LOGIN_R{.accepted = false});

        takeOver(*account);
        client.admit(*account);
        const auto roleCount = std::ranges::count(account->roles, false, &Role::isGone);
        client.send(
            MSG_USER_LOGIN_R{.accepted = true, .roleCount = roleCount, .accountCreateTime = account->createTime});
    }

    // An account is on the game port once at most. A connection that is still in the game is one that its player has
    // left, for this one: it is told so, and its role is held as for a lost line before it leaves the game, so that
    // what waits for the player's return (a seat in a team) waits for this sign-in as well.
    void takeOver(Account& account) {
        for (Role* role : account.roles) {
            if (Client* stale = role->client()) {
                stale->send(MSG_TAKE_OVER{});
                server().dropConnection(*role);
            }
            server().leaveGame(*role);
        }
        for (Client* other : server().clients()) {
            if (other->account() == &account && other->stage() == Stage::ChoosingRole) {
                other->send(MSG_TAKE_OVER{});
                other->close();
            }
        }
    }

    void onReenter(Client& client, const MSG_REENTER_GAME& request) {
        Account* account = server().accounts().authenticate(request.accountId, request.accessKey);
        Role* role = server().accounts().findRole(request.roleId);
        const bool accepted = role && &role->account() == account && role->isPlaying();
        client.send(MSG_REENTER_GAME_R{.accepted = accepted});
        if (accepted) {
            client.admit(*account);
            server().reenterGame(client, *role);
        }
    }

    void onPulse(Client& client, const MSG_PULSE&) { client.send(MSG_PULSE{}); }

    void onTimeSync(Client& client, const MSG_TIME_SYNC& request) {
        client.send(MSG_TIME_SYNC{.clientTime = request.clientTime, .serverTime = server().clock().milliseconds()});
    }

    void onLogout(Client& client, const MSG_USER_LOGOUT&) {
        if (Role* role = client.role())
            server().leaveGame(*role);
        client.close();
    }
};

const FeatureRegistration<Login> registration(Phase::Hero);

} // namespace
} // namespace devserver
