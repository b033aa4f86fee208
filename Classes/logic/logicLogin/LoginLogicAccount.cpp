#include "logic/logicLogin/LoginLogicAccount.h"

#include "app/AsyncTask.h"
#include "app/GameConfig.h"
#include "app/RPGGame.h"
#include "logic/logicLogin/LogicLogin.h"
#include "logic/logicLogin/LoginServerConfig.h"
#include "logic/logicPayment/LogicPayment.h"
#include "logic/logicReward/LogicLinkOffer.h"
#include "logic/logicUpdate/LogicUpdate.h"
#include "platform/AccountHelper.h"
#include "platform/PlatformConfig.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

constexpr int kConfigFailuresPerReport = 3;

class LoginDataTask : public AsyncTask {
public:
    void doInBackground() override { m_game->loadData(); }

    void onEnd() override {
        m_game->init();
        LoginLogicAccount::getSingleton()->notifyDataLoad();
    }

private:
    RPGGame* m_game = RPGGame::getInstance();
};

} // namespace

LoginLogicAccount::LoginLogicAccount() {
    LogicUpdate* update = LogicUpdate::getSingleton();
    subscribe(update, UPDATE_EVENT_PROGRESS, {&LoginLogicAccount::onUpdateEvent, this});
    subscribe(update, UPDATE_EVENT_ERROR, {&LoginLogicAccount::onUpdateErrorEvent, this});
}

void LoginLogicAccount::requestGameStart() {
    m_servers.clear();
    m_nextStep = kFetchConfig;
    nextStep();
}

void LoginLogicAccount::retry() {
    if (m_nextStep == kFetchConfig)
        return;
    --m_nextStep;
    nextStep();
}

void LoginLogicAccount::resume() {
    if (m_nextStep < kStepCount)
        nextStep();
}

// Each step only starts its work; its outcome arrives on a later frame.
void LoginLogicAccount::nextStep() {
    switch (m_nextStep++) {
    case kFetchConfig: return LoginServerConfig::start();
    case kUpdate: return LogicUpdate::getSingleton()->startUploader();
    case kLoadData: return engine::makeRef<LoginDataTask>()->start();
    case kSignIn: return m_guest ? AccountHelper::LoginToVornikAsGuest() : AccountHelper::LoginToVornik();
    }
}

void LoginLogicAccount::setNotice(std::string title, std::string message) {
    m_noticeTitle = std::move(title);
    m_noticeMessage = std::move(message);
}

void LoginLogicAccount::notifyServerInfo(const std::string& minVersion, const std::string& currentVersion) {
    m_minVersion = minVersion;
    m_currentVersion = currentVersion;
    if (m_servers.empty())
        return fireEvent(kMaintenance);
    if (!PlatformConfig::isBigger(PlatformConfig::s_version, minVersion))
        return fireEvent(kVersionTooOld);
    if (!PlatformConfig::isBigger(PlatformConfig::s_version, currentVersion))
        return fireEvent(kNewerVersion);
    fireEvent(kVersionAccepted);
    resume();
}

void LoginLogicAccount::notifyServerConfigFailed() {
    if (++m_configFailures % kConfigFailuresPerReport == 0)
        fireEvent(kConfigFailed);
    else
        retry();
}

void LoginLogicAccount::onUpdateEvent(const EventUpdate& update) {
    if (update.step != UPDATE_NOTHING_TO_DO && update.step != UPDATE_FINISHED)
        return;
    fireEvent(kUpdateFinished);
    resume();
}

void LoginLogicAccount::notifyDataLoad() {
    fireEvent(kDataLoaded);
    resume();
}

void LoginLogicAccount::notifyVornikAccountOK(std::uint64_t id, const std::string& token, bool bound,
                                              const std::string& name, int channel) {
    m_accountId = id;
    m_token = token;
    m_bound = bound;
    m_accountName = name;
    m_channel = channel;
    m_guest = false;

    LogicLogin* login = LogicLogin::getSingleton();
    if (login->getState() == LogicLogin::State::Reconnecting)
        return login->requestAutoToLoginServer(LogicLogin::getLastGroup());
    LogicPayment::getSingleton()->initPayment();
    LogicLinkOffer::getSingleton()->startRequest();
    fireEvent(kSignedIn);
}

void LoginLogicAccount::notifyVornikAccountFailed(int code) {
    LogicLogin* login = LogicLogin::getSingleton();
    if (login->getState() == LogicLogin::State::Reconnecting)
        login->notifyDisConnected();
    else
        fireEvent(code == kSignInRefused ? kSignInRefused : kSignInFailed);
}

void LoginLogicAccount::notifyVornikAccountBindOK() {
    m_bound = true;
    fireEvent(kBindSucceeded);
}

void LoginLogicAccount::addLoginServer(int group, const std::string& ip, int port) {
    m_servers.push_back({group, ip, port});
}

std::vector<LoginLogicAccount::LoginServer> LoginLogicAccount::getGroupLoginServers(int group) const {
    std::vector<LoginServer> servers;
    std::ranges::copy_if(m_servers, std::back_inserter(servers),
                         [&](const auto& server) { return server.group == group; });
    return servers;
}

std::set<int> LoginLogicAccount::getServerGroups() const {
    std::set<int> groups;
    for (const LoginServer& server : m_servers)
        groups.insert(server.group);
    return groups;
}

std::string LoginLogicAccount::getAccessKey() const {
    return GameConfig::VORNIK_AUTH ? m_token : std::to_string(m_accountId);
}
