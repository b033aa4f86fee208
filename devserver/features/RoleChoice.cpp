// An account's roles: listing, creating, naming, deleting and restoring them, and going in and out of the game.
#include "devserver/core/Server.h"
#include "net/messages/RoleListMessages.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace devserver {
namespace {

// The client tells only kResultRoleNameTaken apart from the other refusals.
constexpr int kResultRefused = 2001;
// The limit counts bytes, not characters, so a name in a multi-byte encoding reaches it with fewer
// letters.
constexpr std::size_t kMaxNameBytes = RoleName::GetMaxLengthOfData() - 1;

bool isWellFormed(std::string_view name) {
    // Plain char may be signed, and a byte of 0x80 or above would then compare as negative and
    // count as a control character. Through the cast, 0xE4 is 228 rather than -28, so names
    // outside ASCII pass.
    const auto isBlankOrControl = [](char byte) { return static_cast<std::uint8_t>(byte) <= ' '; };
    return !name.empty() && name.size() <= kMaxNameBytes && std::ranges::none_of(name, isBlankOrControl);
}

// Counts the same roles that sendList puts in its reply, so that creation stops once that reply is
// full. Roles that are gone take up no place.
bool canCreate(const Account& account, EDT_CAREER career) {
    const auto listed = static_cast<std::size_t>(std::ranges::count(account.roles, false, &Role::isGone));
    return listed < MSG_ROLE_LIST_R::capacity() && std::ranges::count(kPlayableCareers, career) > 0;
}

class RoleChoice : public Feature {
public:
    explicit RoleChoice(Server& server) : Feature(server) {
        handle(Stage::ChoosingRole, &RoleChoice::onList);
        handle(Stage::ChoosingRole, &RoleChoice::onCreate);
        handle(Stage::ChoosingRole, &RoleChoice::onCreateGuest);
        handle(Stage::ChoosingRole, &RoleChoice::onDelete);
        handle(Stage::ChoosingRole, &RoleChoice::onRestore);
        handle(Stage::ChoosingRole, &RoleChoice::onEnter);
        handle(Stage::Playing, &RoleChoice::onExit);
        // Registered without a stage, unlike the others, and its handler is given the role instead
        // of the client.
        handle(&RoleChoice::onRename);
    }

    // Kept with the world rather than with a role, so guest numbering goes on from where it stood
    // instead of trying every old number again.
    void keepWorld(Archive& archive) override { archive(m_lastGuestNumber); }

private:
    void onList(Client& client, const MSG_ROLE_LIST&) { sendList(client); }

    static void sendList(Client& client) {
        MSG_ROLE_LIST_R reply;
        for (const Role* role : client.account()->roles) {
            if (!role->isGone())
                reply.add({role->summary(), role->position, role->lastPlayTime, role->weapon, role->fashionId});
        }
        client.send(reply);
    }

    void onCreate(Client& client, const MSG_CREATE_ROLE& request) { create(client, request.name, request.career); }

    // The client takes a role with GUEST in its name for one that has yet to be named.
    void onCreateGuest(Client& client, const MSG_SHORTCUT_CREATE_ROLE& request) {
        std::string name;
        do {
            // The number goes up before it is used, so a new world tries GUEST1001 first. A name
            // already taken costs one more turn of the loop, and a number once tried is not tried
            // again, even if create then refuses the request.
            name = fmt::format("GUEST{}", ++m_lastGuestNumber);
        } while (server().accounts().findRole(name));
        create(client, name, request.career);
    }

    void create(Client& client, std::string_view name, EDT_CAREER career) {
        // The place in the list and the career are judged before the name, so an account with a
        // full list gets kResultRefused even for a name that is taken.
        const int result = canCreate(*client.account(), career) ? checkName(name) : kResultRefused;
        if (result != kResultOk)
            return client.send(MSG_CREATE_ROLE_R{.result = result});
        const Role& role = server().accounts().createRole(*client.account(), name, career);
        client.send(MSG_CREATE_ROLE_R{.result = kResultOk, .roleId = role.id(), .name = name, .career = career});
    }

    // Shared by creation and renaming, so both hold to the same rules. The form is tested first,
    // and a malformed name is never looked up.
    int checkName(std::string_view name) {
        if (!isWellFormed(name))
            return kResultRefused;
        return server().accounts().findRole(name) ? kResultRoleNameTaken : kResultOk;
    }

    void onDelete(Client& client, const MSG_USER_DELETE_ROLE& request) {
        Role* role = ownRole(client, request.roleId);
        // Counts the roles not marked for deletion. One such role must remain: with two roles, one
        // of them already marked, kept is 1 and the other cannot be deleted.
        const auto kept = std::ranges::count(client.account()->roles, 0, &Role::deleteTime);
        const bool allowed = role && role->deleteTime == 0 && kept > 1;
        if (allowed) {
            // Deleting only records the time. The role itself stays with the account, which is
            // what lets onRestore undo it by setting the time back to 0.
            role->deleteTime = server().clock().seconds();
            role->markChanged();
        }
        client.send(MSG_USER_DELETE_ROLE_R{.result = allowed ? kResultOk : kResultRefused, .roleId = request.roleId});
    }

    void onRestore(Client& client, const MSG_USER_RESTORE_ROLE& request) {
        Role* role = ownRole(client, request.roleId);
        if (role) {
            role->deleteTime = 0;
            role->markChanged();
        }
        client.send(MSG_USER_RESTORE_ROLE_R{.result = role ? kResultOk : kResultRefused, .roleId = request.roleId});
    }

    // The request has no refusal, and a closed connection is the one failure that the client notices.
    void onEnter(Client& client, const MSG_ENTER_GAME& request) {
        Role* role = ownRole(client, request.roleId);
        if (role && role->deleteTime == 0)
            server().enterGame(client, *role);
        else
            client.close();
    }

    void onExit(Client& client, const MSG_EXIT_GAME&) {
        server().leaveGame(*client.role());
        sendList(client);
    }

    void onRename(Role& role, const MSG_ROLE_RENAME& request) {
        const MSG_ROLE_RENAME_R reply{.roleId = role.id(), .name = request.name, .result = checkName(request.name)};
        if (reply.result != kResultOk)
            return role.send(reply);
        role.name = request.name;
        role.markChanged();
        server().broadcast(reply);
    }

    // The id comes from the client, so a role of another account is treated just like one that
    // does not exist. Callers need only test for null.
    Role* ownRole(const Client& client, RoleId id) {
        Role* role = server().accounts().findRole(id);
        return role && &role->account() == client.account() ? role : nullptr;
    }

    int m_lastGuestNumber = 1000;
};

const FeatureRegistration<RoleChoice> registration(Phase::Hero);

} // namespace
} // namespace devserver
