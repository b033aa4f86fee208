/*
 * Connects the setting toggles, account buttons and exits to the singletons that carry them out.
 * The constructor binds taps and subscriptions once, and onOpen then copies the current settings
 * and account into the views. Binding, switching and leaving are answered later by events, so a
 * spinner goes up with the request and comes down with the answer. Each way out of the current
 * role also fires kRoleChanged through forgetRole.
 */
#include "game/syscfg/GameSyscfg.h"

#include "app/Game.h"
#include "app/GameSceneManager.h"
#include "app/Intent.h"
#include "app/SceneID.h"
#include "engine/io/Settings.h"
#include "game/common/LoadingDialog.h"
#include "game/syscfg/DialogAccount.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicLogin/LogicLogin.h"
#include "logic/logicLogin/LoginLogicAccount.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicSetting/LogicSetting.h"
#include "platform/AccountHelper.h"
#include "platform/PlatformConfig.h"
#include "platform/WebHelper.h"
#include "util/CommonTexts.h"

#include <utility>

namespace {

constexpr int kLayout = 10000171;

enum ViewId {
    kScrollMessages = 2,
    kPlayerNames = 3,
    kLockStick = 4,
    kMonsterNames = 5,
    kMusic = 11,
    kEffects = 21,
    kFewerPlayers = 31,
    kPlayerCount = 32,
    kMorePlayers = 33,
    kClose = 40,
    kForum = 41,
    kTerms = 42,
    kPrivacy = 43,
    kFeedback = 44,
    kMail = 45,
    kLeaveGame = 46,
    kUnstick = 47,
    kAccountId = 48,
    kBind = 49,
    kSwitch = 50,
    kChooseServer = 51,
    kSignOut = 52,
    kVersion = 60,
    kChannelIcon = 61,
    kAccountName = 62,
    kInvite = 63,
};

enum TextId {
    kAllPlayersText = 10059,
    kNoPlayersText = 10062,
    kDeclineText = 50047,
    kAcceptText = 50048,
    kBindText = 60006,
    kBoundText = 60007,
    kBindFailedText = 60008,
    kBindTitle = 60009,
    kSwitchText = 60010,
    kSignInFailedText = 60012,
    kSwitchTitle = 60013,
    kInviteTitle = 60082,
    kInviteText = 60083,
};

// Ties a toggle to its getter and setter, so that bindSettings and onOpen can treat the plain
// on/off settings in one loop. Music and effects are stored as volumes and are handled apart.
struct Flag {
    ViewId toggle;
    bool (LogicSetting::*get)() const;
    void (LogicSetting::*set)(bool);
};
constexpr Flag kFlags[] = {
    {kScrollMessages, &LogicSetting::isScrollMsg, &LogicSetting::setScrollMsg},
    {kPlayerNames, &LogicSetting::isDisplayPlayerName, &LogicSetting::setDisplayPlayerName},
    {kLockStick, &LogicSetting::isLockRudderPos, &LogicSetting::setLockRudderPos},
    {kMonsterNames, &LogicSetting::isDisplayMonsterName, &LogicSetting::setDisplayMonsterName},
};

// The one volume that counts as on. A stored 3 would show the toggle as off, and tapping it would
// then store 5.
constexpr int kOnVolume = 5;

constexpr std::pair<ViewId, void (*)()> kPages[] = {
    {kForum, WebHelper::OpenBBS},
    {kTerms, WebHelper::OpenTermsOfService},
    {kPrivacy, WebHelper::OpenPrivatePolicy},
    {kFeedback, WebHelper::PostFeedback},
    {kMail, WebHelper::SendMail},
};

const ModuleRegistration<GameSyscfg> registration(MODULE_SYSCFG);

LogicSetting* settings() {
    return LogicSetting::getSingleton();
}

void forgetRole() {
    GlobalEventSet::getSingleton()->fireEvent(GlobalEventSet::kRoleChanged);
}

// Shared by signing out and by a completed account switch. The old scenes are finished before the
// launcher scene is started, so that it is not among them.
void startOver() {
    LogicLogin::getSingleton()->requestDisconnectGameServer(false);
    GameSceneManager::getInstance()->finishAllScenes();
    GameSceneManager::getInstance()->startScene(Game::getInstance()->getLaucherSceneID());
    forgetRole();
}

} // namespace

GameSyscfg::GameSyscfg() : GameWindow(kLayout) {
    closeOnTap(kClose);
    for (const auto& [button, openPage] : kPages) {
        onTap(button, openPage);
    }
    onTap(kInvite, [] { AccountHelper::InviteFriend(clientText(kInviteTitle), clientText(kInviteText)); });
    onTap(kBind, [this] { onAccountButton(AccountUse::Bind); });
    onTap(kSwitch, [this] { onAccountButton(AccountUse::Switch); });
    bindSettings();
    bindWaysOut();
    followAccount();
}

// The spinner belongs to its scene and could outlast this window, so it is dismissed here. The
// flush covers whatever was changed while the window was open.
GameSyscfg::~GameSyscfg() {
    hideSpinner();
    engine::Settings::instance().flush();
}

void GameSyscfg::bindSettings() {
    // Returns the state read back from the view after the change, so the stored setting follows
    // what the player sees. A selected music toggle flips to false and stores volume 0.
    const auto flip = [this](int toggle) {
        setSelected(toggle, !get(toggle)->isSelected());
        return get(toggle)->isSelected();
    };
    for (const Flag& flag : kFlags) {
        // Capturing flag by reference outlasts the loop because it refers to an element of the
        // static kFlags table.
        onTap(flag.toggle, [flip, &flag] { (settings()->*flag.set)(flip(flag.toggle)); });
    }
    onTap(kMusic, [flip] { settings()->setMusicVolumn(flip(kMusic) ? kOnVolume : 0); });
    onTap(kEffects, [flip] { settings()->setEffectVolumn(flip(kEffects) ? kOnVolume : 0); });
    for (const int button : {kFewerPlayers, kMorePlayers}) {
        onTap(button, [this, button] {
            // Passes on whether the button for more was tapped, not a count; showPlayerCount then
            // reads the resulting number back.
            settings()->setShowPlayerNum(button == kMorePlayers);
            showPlayerCount();
        });
    }
}

void GameSyscfg::bindWaysOut() {
    // Both conditions are read once, at construction, and are not checked again while the window
    // lives.
    setEnabled(kLeaveGame, LogicMap::getSingleton()->isInCity());
    setEnabled(kUnstick, !LogicArea::isArena());
    onTap(kUnstick, [] { LogicMap::getSingleton()->requestBreakAway(); });
    // The window stays open beneath the spinner until kRoleListReady arrives, and that handler
    // starts the next scene and closes it.
    onTap(kLeaveGame, [this] {
        forgetRole();
        LogicLogin::getSingleton()->requestExitGame();
        showSpinner();
    });
    // Waits for no answer: the server scene is started straight after the disconnect request, so
    // there is no spinner.
    onTap(kChooseServer, [this] {
        forgetRole();
        LogicLogin::getSingleton()->requestDisconnectGameServer(false);
        GameSceneManager::getInstance()->startScene(kServerScene);
        close();
    });
    onTap(kSignOut, [] {
        LoginLogicAccount::getSingleton()->setGuest(true);
        startOver();
    });
    subscribe(LogicLogin::getSingleton(), LogicLogin::kRoleListReady, [this] {
        hideSpinner();
        GameSceneManager::getInstance()->startScene(kLoadMapScene, Intent::create());
        close();
    });
}

void GameSyscfg::followAccount() {
    // Takes the spinner down before any reaction runs. An answer subscribed without this wrapper
    // would leave it on the screen.
    const auto onAnswer = [this](int event, auto react) {
        subscribe(LoginLogicAccount::getSingleton(), event, [this, react] {
            hideSpinner();
            react();
        });
    };
    onAnswer(LoginLogicAccount::kBindSucceeded, [this] {
        toastText(kBoundText);
        showAccount();
    });
    onAnswer(LoginLogicAccount::kBindFailed, [] { toastText(kBindFailedText); });
    onAnswer(LoginLogicAccount::kAccountSwitched, [] { startOver(); });
    onAnswer(LoginLogicAccount::kSignInRefused, [] { toastText(kSignInFailedText); });
    onAnswer(LoginLogicAccount::kSignInFailed, [] { toastText(kSignInFailedText); });
}

void GameSyscfg::onOpen() {
    GameWindow::onOpen();
    for (const Flag& flag : kFlags) {
        setSelected(flag.toggle, (settings()->*flag.get)());
    }
    setSelected(kMusic, settings()->getMusicVolumn() == kOnVolume);
    setSelected(kEffects, settings()->getEffectVolumn() == kOnVolume);
    showPlayerCount();
    showAccount();
}

// The sign carries meaning: 20 is shown as a number, 0 as the text for no players, and a negative
// count as the text for all of them.
void GameSyscfg::showPlayerCount() const {
    const int count = settings()->getShowPlayerNum();
    setText(kPlayerCount, count > 0 ? std::to_string(count) : clientText(count < 0 ? kAllPlayersText : kNoPlayersText));
}

void GameSyscfg::showAccount() const {
    const LoginLogicAccount* account = LoginLogicAccount::getSingleton();
    setText(kAccountId, std::to_string(account->getAccountId()));
    setText(kAccountName, account->getAccountName());
    setText(kVersion, PlatformConfig::s_version);

    const bool facebook = account->getChannel() == LoginLogicAccount::kFacebookChannel;
    setImage(kChannelIcon, facebook ? "qmgui/icon/icon_fb.png" : "qmgui/icon/icon_ggp.png");
    // Other channels have no icon of their own. The image set above is then the Google one, but it
    // stays hidden.
    setVisible(kChannelIcon, facebook || account->getChannel() == LoginLogicAccount::kGoogleChannel);

    // The two buttons exclude each other: signing out is offered on every channel but the own one,
    // binding only on the own one and only until the account is bound.
    const bool own = account->getChannel() == LoginLogicAccount::kOwnChannel;
    setVisible(kSignOut, !own);
    setVisible(kBind, own && !account->isBound());
}

// A guest user gets MODULE_CHANGE_ROLE_NAME instead of the account list, and the chosen use is not
// remembered for afterwards.
void GameSyscfg::onAccountButton(AccountUse use) {
    if (LogicHeroData::getSingleton()->isGuestUser()) {
        open(MODULE_CHANGE_ROLE_NAME);
    } else {
        showAccounts(use);
    }
}

void GameSyscfg::showAccounts(AccountUse use) {
    // The dialog belongs to the running scene and may outlast this window. The weak view of the
    // root tells whether the window still exists before its method is called.
    const auto onPicked = [this, use, alive = WeakView(root())](const std::string& name) {
        if (alive) {
            notifyAccountSelected(use, name);
        }
    };
    const std::string title = clientText(use == AccountUse::Bind ? kBindTitle : kSwitchTitle);
    (new DialogAccount(GameSceneManager::getInstance()->getRunningScene(), title, onPicked))->show();
}

void GameSyscfg::notifyAccountSelected(AccountUse use, const std::string& name) {
    // Runs only if the player accepts; declining has no action attached. The spinner goes up
    // before the platform call, so that even an immediate answer finds it there to hide.
    const auto proceed = [this, use, name] {
        showSpinner();
        if (use == AccountUse::Bind) {
            AccountHelper::BindGoogleAccount(name);
        } else {
            AccountHelper::SwitchGoogleAccount(name);
        }
    };
    ask({.message = clientText(use == AccountUse::Bind ? kBindText : kSwitchText, name),
         .left = {{clientText(kDeclineText)}},
         .right = {{clientText(kAcceptText), proceed, true}}});
}

// Unlike the Google path, this one neither lists accounts nor asks for confirmation.
void GameSyscfg::onFacebookClicked() {
    showSpinner();
    AccountHelper::SwitchFacebookAccount();
}

// Only one spinner can be tracked, so an earlier one is dismissed first. The weak view of its
// content stands in for a liveness check, since the raw pointer cannot tell whether the scene has
// already deleted the dialog.
void GameSyscfg::showSpinner() {
    hideSpinner();
    m_spinner = new LoadingDialog(GameSceneManager::getInstance()->getRunningScene(), false);
    m_spinner->setDisposable(true);
    m_spinnerContent = WeakView(m_spinner->getContent());
    m_spinner->show();
}

// The exchange clears the weak view as it is tested, so a second call does nothing, and m_spinner
// is used only while its content is still alive.
void GameSyscfg::hideSpinner() {
    if (std::exchange(m_spinnerContent, {})) {
        m_spinner->dismiss();
    }
}
