/*
 * Leads the player from the first frame to the role choice. Events from LoginLogicAccount,
 * LogicLogin and LogicUpdate move the status text along or raise a dialog, while update() checks
 * in each frame whether the start-up is complete. The constructor subscribes before the first
 * update() sets the account's work going, so no answer is missed. After the sign-in, resources
 * load while the login server is contacted. Once texts, bar and resources are done, leave() opens
 * the role choice or asks for a first role.
 */
#include "game/login/GameStart.h"

#include "app/GameScene.h"
#include "app/GameSceneManager.h"
#include "app/SceneID.h"
#include "app/ui/drawable/DrawableImage.h"
#include "app/ui/utils/LightScanSprite.h"
#include "engine/io/Settings.h"
#include "game/common/DialogCommon.h"
#include "game/login/LoginCommon.h"
#include "game/login/RudderLoader.h"
#include "logic/logicLogin/LogicLogin.h"
#include "logic/logicLogin/LoginLogicAccount.h"
#include "logic/logicRes/LogicRes.h"
#include "logic/logicUpdate/LogicUpdate.h"
#include "platform/PlatformConfig.h"
#include "platform/WebHelper.h"
#include "util/CommonTexts.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr int kLayout = 10000124;

enum Text {
    kAccountStateTitle = 40175,
    kGiveUpButton = 50047,
    kOkButton = 50048,
    kUpdateTitle = 60019,
    kForcedUpdateText = 60020,
    kRecommendedUpdateText = 60021,
    kContinueButton = 60022,
    kMarketButton = 60023,
    kFailureTitle = 60024,
    kConfigFailedText = 60025,
    kRetryButton = 60026,
    kUpdateFailedText = 60027,
    kSignInFailedText = 60028,
};

// Configuration, update, data, sign-in, servers, done.
constexpr std::array kStepTexts{60015, 60016, 60014, 60017, 60018, 60029};
constexpr std::pair<E_UPDATE_TYPE, int> kUpdateTexts[] = {
    {UPDATE_TABLES_GETTING, 60067},
    {UPDATE_TABLES_UNPACKING, 60068},
    {UPDATE_LIST_GETTING, 60069},
};

// The bar is paced by the quickest start-up that this device has seen.
constexpr std::string_view kQuickestStartKey = "GameStartTime";
constexpr float kSlowestBarSeconds = 8;
constexpr float kFinalBarSeconds = 3;
constexpr float kFullBar = 0.998f;
constexpr float kLingerSeconds = 0.5f;
constexpr float kLogoSweepSpeed = 0.3f;

const ModuleRegistration<GameStart> registration(MODULE_LOGIN);

// Without a stored time the result is 8 s, and a stored time above that is cut to 8 s. The result
// is used as a divisor in onOpen(), so a stored time must be above zero.
float quickestStart() {
    return std::min(engine::Settings::instance().getFloat(kQuickestStartKey, kSlowestBarSeconds), kSlowestBarSeconds);
}

void quit() {
    GameSceneManager::getInstance()->finishAllScenes();
}

void openLiveChat() {
    if (LoginLogicAccount::getSingleton()->getAccountId() != 0) {
        WebHelper::PostLiveChat();
    }
}

void fetchNewClientAndQuit() {
    if (PlatformConfig::s_mycard) {
        WebHelper::OpenURL(PlatformConfig::s_mycardUrl);
    } else {
        WebHelper::OpenMarket();
    }
    quit();
}

// Null stands for two cases, no running scene and no dialog of this type, and callers have to
// expect it.
Dialog* findPrompt(int type) {
    const GameScene* scene = GameSceneManager::getInstance()->getRunningScene();
    return scene ? scene->getDialogByTag(type) : nullptr;
}

} // namespace

GameStart::GameStart() : GameWindow(kLayout, kPlain) {
    initLayout();
    followStartUp();
    followLogin();
}

void GameStart::initLayout() {
    if (View* holder = get(kLogo)) {
        const auto logo = engine::makeRef<LightScanSprite>("loginimage/logo.png", "loginimage/light_mask.png");
        logo->startScan(kLogoSweepSpeed);
        DrawableImage* drawable = DrawableImage::create(this);
        drawable->setImage(logo);
        holder->setBackground(drawable, false);
    }
    m_loaderBar = get<RudderLoader>(kLoader);
    onTap(kLiveChat, openLiveChat);
    onTap(kExit, quit);
    // The exit button stays hidden until the player gives up after a failure or answers an account
    // notice.
    setVisible(kExit, false);
    setText(kVersion, PlatformConfig::s_version);
}

void GameStart::followStartUp() {
    using Account = LoginLogicAccount;
    Account* account = Account::getSingleton();
    // Six calls of nextLoginInfo() walk through the six texts: the first update(), these three
    // events, the sign-in and the arrival of the role list. A new step needs both a text and a
    // call, or isRoadComplete() stays false.
    for (const int stepDone : {Account::kVersionAccepted, Account::kUpdateFinished, Account::kDataLoaded}) {
        subscribe(account, stepDone, [this] { nextLoginInfo(); });
    }
    subscribe(account, Account::kSignedIn, [this] { onAccountLoginOK(); });
    subscribe(account, Account::kMaintenance, [this] { onMaintain(); });
    subscribe(account, Account::kVersionTooOld, [this] { onForceUpdate(); });
    subscribe(account, Account::kNewerVersion, [this] { onRecommendUpdate(); });
    subscribe(account, Account::kConfigFailed, [this] { offerRetry(kConfigFailed, kConfigFailedText); });
    subscribe(account, Account::kUpdateFailed, [this] { offerRetry(kUpdateFailed, kUpdateFailedText); });
    for (const int failure : {Account::kSignInRefused, Account::kSignInFailed}) {
        subscribe(account, failure, [this] { offerRetry(kSignInFailed, kSignInFailedText); });
    }
    subscribe(LogicUpdate::getSingleton(), UPDATE_EVENT_PROGRESS, {&GameStart::onUpdateEvent, this});
}

void GameStart::followLogin() {
    LogicLogin* logic = LogicLogin::getSingleton();
    subscribe(logic, LogicLogin::kRoleListReady, [this] { nextLoginInfo(); });
    // This answers the requestAutoRoleCreate() of leave(), and from here an account without roles
    // goes straight into the game.
    subscribe(logic, LogicLogin::kRoleCreated, [] { login::enterWithFirstRole(); });
    subscribe(logic, LogicLogin::kRoleCreateFailed,
              [](const RoleCreateArg& refusal) { login::reportRefusedRole(refusal); });
    subscribe(logic, LogicLogin::kAccountNotice, {&GameStart::onGameAccount, this});
    // For a refused account the whole login scene is started again; the server failures below
    // merely try the login once more.
    subscribe(logic, LogicLogin::kAccountRefused,
              [this] { notify(kAccountRefused, login::kAccountRefusedText, [this] { restartLogin(); }); });
    subscribe(logic, LogicLogin::kLoginServerFailed,
              [this] { notify(kLoginServerLost, login::kLoginServerLostText, login::logInAnywhere); });
    for (const int failure : {LogicLogin::kGameServerFailed, LogicLogin::kLoginRefused}) {
        subscribe(logic, failure,
                  [this] { notify(kGameServerFailed, login::kGameServerFailedText, login::logInAnywhere); });
    }
}

void GameStart::onOpen() {
    GameWindow::onOpen();
    m_finishWait = 0;
    m_startElapsed = 0;
    if (m_loaderBar) {
        // The speed is the share of the bar filled per second: a quickest start of 5 s gives 0.2.
        m_loaderBar->setFillSpeed(1 / quickestStart());
        // The bar is first put to zero without animation and then sent towards the full mark, so a
        // reopened window does not start from its old position.
        m_loaderBar->setProgress(0, false);
        m_loaderBar->setProgress(1, true);
    }
}

// The road

void GameStart::update(float dt) {
    // The exchange returns the old value and sets the flag, so this branch is taken in the first
    // frame and not again.
    if (!std::exchange(m_started, true)) {
        nextLoginInfo();
        return LoginLogicAccount::getSingleton()->requestGameStart();
    }
    if (!isRoadComplete()) {
        m_startElapsed += dt;
    } else if (m_finishWait < kLingerSeconds) {
        m_finishWait += dt;
        return;
    } else if (!m_autoCreateRequested) {
        leave();
    }
    LogicRes::getSingleton()->doUpdate(dt);
}

bool GameStart::isRoadComplete() const {
    // The logins may be done long before the bar or the resources, so the three are tested
    // together. A layout without a bar is not held up by it.
    return m_loginStepIndex == kStepTexts.size() && (!m_loaderBar || m_loaderBar->getShownProgress() >= kFullBar) &&
           LogicRes::getSingleton()->isOver();
}

void GameStart::leave() {
    // A start of 6 s is stored on a new device, since 6 is below the default of 8, and one of 10 s
    // is not. The next start then fills its bar in 6 s.
    if (m_startElapsed < quickestStart()) {
        engine::Settings::instance().setFloat(kQuickestStartKey, m_startElapsed);
        engine::Settings::instance().flush();
    }
    LogicRes::getSingleton()->syncGame();
    // With no role to choose, the window stays open until the answer to the request arrives.
    if (LogicLogin* logic = LogicLogin::getSingleton(); logic->getRoleList().empty()) {
        m_autoCreateRequested = true;
        return logic->requestAutoRoleCreate();
    }
    open(MODULE_ROLE_CHOSE);
    close();
}

void GameStart::nextLoginInfo() {
    // An event that comes again after the last step is ignored; it would otherwise read past the
    // end of kStepTexts.
    if (m_loginStepIndex == kStepTexts.size()) {
        return;
    }
    setText(kStatus, clientText(kStepTexts[m_loginStepIndex]));
    if (++m_loginStepIndex == kStepTexts.size() && m_loaderBar) {
        // The rest of the bar now runs at a third per second. If the steps are done after 2 s of
        // an 8 s bar, 0.75 is left and takes 2.25 s, so the start ends after about 4.25 s and sets
        // a new quickest time.
        m_loaderBar->setFillSpeed(1 / kFinalBarSeconds);
    }
}

// These texts describe parts of one step, so the step index stays where it is. An update step
// without an entry leaves the status as it is.
void GameStart::onUpdateEvent(const EventUpdate& update) const {
    for (const auto& [step, text] : kUpdateTexts) {
        if (update.step == step) {
            setText(kStatus, clientText(text));
        }
    }
}

void GameStart::onAccountLoginOK() {
    nextLoginInfo();
    // Loading and login run side by side from here, and isRoadComplete() waits for both.
    LogicRes::getSingleton()->asyncLoadGame();
    LogicLogin::getSingleton()->requestAutoToLoginServer(LoginLogicAccount::kNoGroup);
}

// Dialogs

// One failure may be reported twice, and a retry may fail while the last dialog is still on its way out.
DialogCommon* GameStart::prompt(Prompt type, Question question) const {
    if (auto* earlier = dynamic_cast<DialogCommon*>(findPrompt(type))) {
        // Just the message is replaced; title, buttons and their actions remain those of the first
        // question. A Prompt type must therefore stand for one fixed set of answers.
        earlier->setMessage(question.message);
        earlier->show();
        return earlier;
    }
    DialogCommon* dialog = ask(std::move(question));
    // ask() may give no dialog, so callers that go on working with the result test it too.
    if (dialog) {
        dialog->setType(type);
        // The start waits for the answer.
        dialog->setClosedByBackKey(false);
    }
    return dialog;
}

void GameStart::notify(Prompt type, int messageText, std::function<void()> onRetry) const {
    prompt(type, {.title = clientText(kFailureTitle),
                  .message = clientText(messageText),
                  .middle = {{clientText(kRetryButton), std::move(onRetry)}}});
}

void GameStart::offerRetry(Prompt type, int messageText) {
    prompt(type, {.title = clientText(kFailureTitle),
                  .message = clientText(messageText),
                  .left = {{clientText(kGiveUpButton), [this] { setVisible(kExit, true); }}},
                  .right = {{clientText(kRetryButton), [] { LoginLogicAccount::getSingleton()->retry(); }, true}}});
}

void GameStart::onMaintain() const {
    const LoginLogicAccount* account = LoginLogicAccount::getSingleton();
    prompt(kMaintenance, {.title = account->getNoticeTitle(),
                          .message = account->getNoticeMessage(),
                          .middle = {{clientText(kOkButton), quit}}});
}

void GameStart::onForceUpdate() const {
    prompt(kForcedUpdate, {.title = clientText(kUpdateTitle),
                           .message = clientText(kForcedUpdateText),
                           .middle = {{clientText(kOkButton), fetchNewClientAndQuit}}});
}

void GameStart::onRecommendUpdate() {
    // Going on without the update takes the place of the kVersionAccepted event, so this path has
    // to advance the status by a step itself.
    const auto playOn = [this] {
        if (Dialog* dialog = findPrompt(kRecommendedUpdate)) {
            dialog->dismiss();
        }
        LoginLogicAccount::getSingleton()->resume();
        nextLoginInfo();
    };
    DialogCommon* dialog =
        prompt(kRecommendedUpdate, {.title = clientText(kUpdateTitle),
                                    .message = clientText(kRecommendedUpdateText),
                                    .left = {{clientText(kContinueButton), playOn}},
                                    .right = {{clientText(kMarketButton), WebHelper::OpenMarket, true}}});
    if (dialog) {
        // The market button must leave the dialog open, so that a player who comes back from the
        // market can still choose to continue. That is why playOn dismisses the dialog by hand.
        dialog->setDismissOnClick(false);
    }
}

void GameStart::onGameAccount(const GameAccountArg& notice) {
    prompt(kAccountState, {.title = clientText(kAccountStateTitle),
                           .message = notice.text,
                           .middle = {{.action = [this] { setVisible(kExit, true); }}}});
}

void GameStart::restartLogin() {
    close();
    GameSceneManager* scenes = GameSceneManager::getInstance();
    // The running scene is asked for and finished before the login scene is started, or the new
    // scene could be the one that gets finished.
    scenes->finishScene(scenes->getRunningSceneID());
    scenes->startScene(kGameLoginScene);
}
