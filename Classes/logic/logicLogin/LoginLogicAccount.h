// Runs the four steps that come before any server: the configuration, the resource update, loading the game data and
// signing in through the shell. It keeps what they yield, also across a change of role.
#pragma once

#include "logic/Logic.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

struct EventUpdate;

class LoginLogicAccount : public LogicNet<LoginLogicAccount> {
public:
    enum Event {
        kDataLoaded = 0,
        kMaintenance = 1,   // or the configuration lists no server; the sequence stops
        kVersionTooOld = 2, // the sequence stops
        kNewerVersion = 3,  // waits for resume()
        kConfigFailed = 4,  // waits for retry()
        kVersionAccepted = 5,
        kUpdateFinished = 6,
        kUpdateFailed = 7, // waits for retry()
        kSignedIn = 8,
        kSignInRefused = 11,
        kSignInFailed = 12,
        kBindSucceeded = 21,
        kBindFailed = 22,
        kAccountSwitched = 31,
    };

    enum Channel { kOwnChannel = 1, kGoogleChannel = 2, kFacebookChannel = 3 };

    static constexpr int kNoGroup = -1;

    struct LoginServer {
        int group;
        std::string ip;
        int port;
    };

    LoginLogicAccount();

    // Starts the sequence from its first step.
    void requestGameStart();
    // Runs the last step again.
    void retry();
    // Goes on with the next step.
    void resume();
    // The next sign-in is a guest's.
    void setGuest(bool guest) { m_guest = guest; }

    // From the configuration.
    void setNotice(std::string title, std::string message);
    void setRecommendedGroup(int group) { m_recommendedGroup = group; }
    void notifyIPGroup(int group, const std::string& ip, int port) { addLoginServer(group, ip, port); }
    void notifyServerInfo(const std::string& minVersion, const std::string& currentVersion);
    void notifyServerMaintain() { fireEvent(kMaintenance); }
    void notifyServerConfigFailed();
    void notifyDataLoad();

    // From the shell.
    void notifyVornikAccountOK(std::uint64_t id, const std::string& token, bool bound, const std::string& name,
                               int channel);
    void notifyVornikAccountFailed(int code);
    void notifyVornikAccountBindOK();
    void notifyVornikAccountBindFailed() { fireEvent(kBindFailed); }
    void notifyVornikAccountHasBoundFailed() { fireEvent(kBindFailed); }
    void notifyVornikAcountSwitchOK() { fireEvent(kAccountSwitched); }

    void addLoginServer(int group, const std::string& ip, int port);
    std::vector<LoginServer> getGroupLoginServers(int group) const;
    std::set<int> getServerGroups() const;
    int getRecommendedGroup() const { return m_recommendedGroup; }

    const std::string& getNoticeTitle() const { return m_noticeTitle; }
    const std::string& getNoticeMessage() const { return m_noticeMessage; }
    const std::string& getMinVersion() const { return m_minVersion; }
    const std::string& getCurrentVersion() const { return m_currentVersion; }

    std::uint64_t getAccountId() const { return m_accountId; }
    // Never log it.
    std::string getAccessKey() const;
    const std::string& getAccountName() const { return m_accountName; }
    int getChannel() const { return m_channel; }
    bool isBound() const { return m_bound; }

private:
    enum Step { kFetchConfig, kUpdate, kLoadData, kSignIn, kStepCount };

    void nextStep();
    void onUpdateEvent(const EventUpdate& update);
    void onUpdateErrorEvent() { fireEvent(kUpdateFailed); }

    int m_nextStep = kFetchConfig;
    int m_configFailures = 0;
    bool m_guest = false;

    std::string m_noticeTitle;
    std::string m_noticeMessage;
    std::vector<LoginServer> m_servers;
    int m_recommendedGroup = kNoGroup;
    std::string m_minVersion;
    std::string m_currentVersion;

    std::uint64_t m_accountId = 0;
    std::string m_token;
    std::string m_accountName;
    int m_channel = kOwnChannel;
    bool m_bound = false;
};
