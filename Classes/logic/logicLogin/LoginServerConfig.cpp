#include "logic/logicLogin/LoginServerConfig.h"

#include "app/GameConfig.h"
#include "engine/core/Clock.h"
#include "engine/io/Settings.h"
#include "engine/net/HttpClient.h"
#include "logic/logicLogin/LoginLogicAccount.h"
#include "logic/logicUpdate/UpdateHelp.h"
#include "platform/PlatformConfig.h"
#include "platform/PlatformURL.h"
#include "util/Json.h"
#include "util/StringUtil.h"
#include "util/TimeUtil.h"

#include <fmt/chrono.h>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::string_view kStoredCopyKey = "LoginServerConfig";
constexpr const char* kPackagedVersionFile = "version23.xml";
constexpr std::chrono::seconds kTimeout{8};

struct Configuration {
    std::string noticeTitle;
    std::string noticeMessage;
    bool underMaintenance = false; // when set, nothing below was read

    std::vector<LoginLogicAccount::LoginServer> servers;
    int recommendedGroup = 0;
    std::string minVersion;
    std::string currentVersion;
    std::string versionFile;
    std::string resourcePrefix;
    std::string tableArchive;
    std::string paymentNote;
    bool askForRating = false;
    std::string marketPackage;
    std::string myCardUrl;
};

// The window's ends are UTC. Reading the present the same way cancels the device's time zone.
bool isNowBetween(const std::string& startText, const std::string& endText) {
    const std::time_t seconds = engine::Clock::wallMilliseconds() / 1000;
    long start = 0;
    long end = 0;
    long now = 0;
    return TimeUtil::toTime(startText, start) && TimeUtil::toTime(endText, end) &&
           TimeUtil::toTime(fmt::format("{:%Y-%m-%d %H:%M:%S}", fmt::gmtime(seconds)), now) && start <= now &&
           now <= end;
}

// Every value of the document is a text. One that is missing makes the whole document unusable.
class ConfigurationReader {
public:
    std::optional<Configuration> read(std::string_view json) {
        const JsonDocument document(json);
        readNotice(document.root()["Update"]);
        if (!m_config.underMaintenance) {
            readServers(document.root());
            readClientConfig(document.root()["ClientConfig"]);
        }
        return m_complete ? std::optional(m_config) : std::nullopt;
    }

private:
    std::string text(JsonValue value) {
        const auto text = value.text();
        m_complete = m_complete && text;
        return text.value_or("");
    }

    int number(JsonValue value) { return StringUtil::toInt(text(value)); }

    void readNotice(JsonValue notice) {
        m_config.noticeTitle = text(notice["title"]);
        m_config.noticeMessage = text(notice["Message"]);
        m_config.underMaintenance =
            text(notice["isMaintain"]) == "1" && isNowBetween(text(notice["start_time"]), text(notice["end_time"]));
    }

    void readServers(JsonValue root) {
        const auto servers = root["Server"].elements();
        m_complete = m_complete && servers;
        for (const JsonValue& server : servers.value_or(std::vector<JsonValue>()))
            m_config.servers.push_back({number(server["Group"]), text(server["IP"]), number(server["PORT"])});
        m_config.recommendedGroup = number(root["RecommendGroup"]["val"]);
    }

    void readClientConfig(JsonValue client) {
        m_config.minVersion = text(client["MinVersion"]);
        m_config.currentVersion = text(client["CurrentVersion"]);
        m_config.versionFile = text(client["CdnVersion"]);
        m_config.resourcePrefix = text(client["CdnRes"]);
        m_config.tableArchive = text(client["Csv"]);
        m_config.paymentNote = text(client["PayNote"]);
        m_config.askForRating = text(client["RateStar"]) != "0";
        m_config.marketPackage = text(client["MarketUrl"]);
        m_config.myCardUrl = text(client["MyCardUrl"]);
    }

    Configuration m_config;
    bool m_complete = true;
};

void applyClientConfig(const Configuration& config) {
    UpdateHelp::setVersionXmlUrl(config.versionFile);
    UpdateHelp::setUrlPrefixPic(config.resourcePrefix);
    UpdateHelp::setCSVUrl(config.tableArchive);
    UpdateHelp::kDownVersion = kPackagedVersionFile;
    PlatformConfig::s_paymentNote = config.paymentNote;
    PlatformConfig::s_packageName = config.marketPackage;
    PlatformConfig::s_mycardUrl = config.myCardUrl;
    GameConfig::isOpenStarRating = config.askForRating;
}

} // namespace

bool LoginServerConfig::apply(const std::string& json) {
    const auto config = ConfigurationReader().read(json);
    if (!config)
        return false;

    LoginLogicAccount* account = LoginLogicAccount::getSingleton();
    account->setNotice(config->noticeTitle, config->noticeMessage);
    if (config->underMaintenance) {
        account->notifyServerMaintain();
        return true;
    }
    for (const auto& server : config->servers)
        account->notifyIPGroup(server.group, server.ip, server.port);
    account->setRecommendedGroup(config->recommendedGroup);
    applyClientConfig(*config);
    account->notifyServerInfo(config->minVersion, config->currentVersion);

    engine::Settings::instance().setString(kStoredCopyKey, json);
    engine::Settings::instance().flush();
    return true;
}

void LoginServerConfig::start() {
    engine::HttpClient& client = engine::HttpClient::instance();
    client.setTimeouts(kTimeout, kTimeout);
    client.send({.url = PlatformURL::getServerConfigUrl(), .onCompleted = onRequestCallBack});
}

void LoginServerConfig::onRequestCallBack(const engine::HttpResponse& response) {
    if (response.succeeded && apply(response.body))
        return;
    const bool anotherAddressLeft = PlatformURL::nextServerConfig();
    if (anotherAddressLeft || !apply(engine::Settings::instance().getString(kStoredCopyKey)))
        LoginLogicAccount::getSingleton()->notifyServerConfigFailed();
}
