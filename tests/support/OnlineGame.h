// The headless game with a development server beside it, which is stepped before each frame. Game time stands still
// while a download or a connection attempt is under way, so a scenario runs the same under any load.
//
//     veteran().set(kAttrGold, 500);
//     enterTown(veteran());
#pragma once

#include "devserver/core/Server.h"
#include "tests/support/HeadlessGame.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

class OnlineGame : public HeadlessGame {
public:
    ~OnlineGame() override;

    // Starts on first use, and the game's addresses then lead to it. It reads the sample content, without what
    // addContent() has added.
    devserver::Server& server();
    devserver::Role& veteran() { return server().accounts().veteran(); }
    // The server that starts next keeps its world in this file, as the built-in one does in the data folder.
    void keepWorldIn(std::string file) { m_worldFile = std::move(file); }
    // Ends it, as the host does when the game has quit.
    void stopServer() { m_server.reset(); }
    // Plays against a server that the test keeps, such as the desktop's built-in one, in place of its own.
    void playAgainst(devserver::Server& server) { m_otherServer = &server; }
    // A level-1 role, alone on an account of the same name.
    devserver::Role& newHero(std::string_view name = "Rookie", EDT_CAREER career = kCareerFirst);

    // Each starts as a player does and plays on through the real screens. What is done to the account or the role
    // beforehand is what the client is told at login. `options.scene` is ignored.

    // Returns on the start screen, before its first request.
    void startAs(std::string_view account, LaunchOptions options = {});
    // Returns in the role choice. The account needs a role.
    bool signIn(const devserver::Account& account, const LaunchOptions& options = {}, Where where = Where::current());
    // Returns once the server has the role in the game. When the role choice is open already, it goes on from there.
    bool enterGame(devserver::Role& role, const LaunchOptions& options = {}, Where where = Where::current());
    // Returns with the hero standing in town, and with the toasts and sounds of the way there forgotten.
    bool enterTown(devserver::Role& role, const LaunchOptions& options = {}, Where where = Where::current());

    // The town's pop-ups (news, sign-in, offers, the first gem) would cover what a test looks at, so they count
    // as seen unless this is called first.
    void allowPopUps() { m_popUpsAllowed = true; }
    // A level-1 role would be led by the newbie guide, which every other test would have to play through first; so
    // the guide counts as skipped for a role that has no saved progress, unless this is called first.
    void allowGuide() { m_guideAllowed = true; }
    // Likewise, the tips that windows show on an account's first visit.
    void allowFirstPlayTips() { m_firstPlayTipsAllowed = true; }
    // Taps the feature's button in town, opening the menu when it is in there, and settles.
    void openFromMenu(ModuleID id, Where where = Where::current());
    // The badge on the feature's button in town, or null when no button holds the feature.
    View* cornerMarkOf(ModuleID id) const;

    bool waitForScene(int sceneId, Where where = Where::current());

protected:
    void beforeFrame() override;

private:
    void finishTransfers(devserver::Server& server);

    std::unique_ptr<devserver::Server> m_server;
    devserver::Server* m_otherServer = nullptr;
    std::string m_worldFile;
    bool m_popUpsAllowed = false;
    bool m_guideAllowed = false;
    bool m_firstPlayTipsAllowed = false;
};
