/*
 * Answers the web requests that lead a client to the game server, from settings held in memory
 * that can be changed while it runs. The deployment settings name this server as host for
 * everything, with a mirror path as the fallback for the configuration. A client that follows them
 * asks for the server configuration, which is built anew for each request and lists login
 * addresses along with the names of store files. Requests below the store path go to fetch(),
 * which looks among the published files before the store folder.
 */
#include "devserver/features/Publisher.h"

#include "devserver/core/JsonText.h"
#include "devserver/core/Server.h"
#include "engine/io/FileSystem.h"
#include "platform/PlatformConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string_view>

namespace devserver {
namespace {

// Used both in the configuration route and in the deployment settings, so the id that a client is
// given matches the path that is served.
constexpr const char* kGameId = "1";
// In a domain that is kept for examples, so that no mail written in development reaches anyone.
constexpr std::string_view kSupportMail = "support@quelmarch.example";
// The constructor cuts this prefix off the request path, so "/android/en/csv/11.zip" is looked up
// as "csv/11.zip". The closing slash belongs to the prefix; without it, names would begin with a
// slash and count as absolute paths.
constexpr std::string_view kStorePath = "/android/en/";
// A second address on the same port, so that each can fail by itself.
constexpr const char* kMirrorPath = "/mirror";

const FeatureRegistration<Publisher> registration(Phase::Hero);

// Made afresh for each Publisher, so a key from an earlier run no longer matches. Both numbers are
// padded to eight hex digits, which keeps the length at 16 for 32-bit values.
std::string newSigningKey() {
    std::random_device random;
    return fmt::format("{:08x}{:08x}", random(), random());
}

const char* flag(bool on) {
    return on ? "1" : "0";
}

// Compares whole path components, so "res/a..b" passes while "res/../../x" does not. Absolute
// names are refused, and so are names with a null character, at which a C file function would stop
// reading.
bool staysInsideFolder(const std::string& name) {
    const std::filesystem::path path(name);
    return name.find('\0') == std::string::npos && path.is_relative() &&
           std::find(path.begin(), path.end(), "..") == path.end();
}

JsonText noticeOf(const Configuration& config) {
    return JsonText::object({{"isMaintain", flag(config.maintenance)},
                             {"title", config.noticeTitle},
                             {"Message", config.noticeMessage},
                             {"start_time", config.maintenanceStart},
                             {"end_time", config.maintenanceEnd}});
}

JsonText clientConfigOf(const Configuration& config) {
    return JsonText::object({{"MinVersion", config.minVersion},
                             {"CurrentVersion", config.currentVersion},
                             {"CdnVersion", config.versionFile},
                             {"CdnRes", config.resourcePrefix},
                             {"Csv", config.tableArchive},
                             {"PayNote", config.paymentNote},
                             {"RateStar", flag(config.askForRating)},
                             {"MarketUrl", config.marketPackage},
                             {"MyCardUrl", config.myCardUrl}});
}

} // namespace

Publisher::Publisher(Server& server)
    : Feature(server), m_newsSigningKey(newSigningKey()), m_configuration{.minVersion = PlatformConfig::s_version,
                                                                          .currentVersion = PlatformConfig::s_version} {
    // Both addresses share one handler. It passes on the local address of the request, so the
    // server list names the address under which this client reached the machine.
    for (const char* prefix : {"", kMirrorPath}) {
        server.web().route(
            fmt::format("{}/appconf/{}/server_config", prefix, kGameId),
            [this](const WebRequest& request) { return WebReply{configurationJson(request.localAddress)}; });
    }
    server.web().route(std::string(kStorePath),
                       [this](const WebRequest& request) { return fetch(request.path.substr(kStorePath.size())); });
}

Deployment Publisher::deployment() const {
    const ServerOptions& options = server().options();
    // The public address wins when one is set; otherwise the listening address is used. The port
    // is asked for on each call and not stored.
    const std::string host = fmt::format(
        "http://{}:{}", options.publicAddress.empty() ? options.address : options.publicAddress, server().web().port());
    return {.gameId = kGameId,
            .configHost = host,
            .configFallbackHost = host + kMirrorPath,
            .resourceHost = host,
            .shopHost = host,
            .newsHost = host,
            .newsSigningKey = m_newsSigningKey,
            .webHost = host,
            .accountHost = host,
            .supportMail = std::string(kSupportMail)};
}

std::string Publisher::deploymentJson() const {
    const Deployment settings = deployment();
    JsonText::Members members;
    // Writes the optional keys too, even where their values are empty. Both lists pair a JSON key
    // with a pointer to a Deployment member, and they must have the same type to stand in one
    // braced list.
    for (const auto& keys : {Deployment::keys(), Deployment::optionalKeys()}) {
        for (const auto& [key, member] : keys) {
            members.emplace_back(key, settings.*member);
        }
    }
    return JsonText::object(members).str();
}

std::string Publisher::configurationJson(const std::string& address) const {
    std::vector<JsonText> servers;
    // A port of 0 in the configuration stands for the actual login port. The groups differ only in
    // their number: {1, 2} gives two entries with the same address and port.
    const int port = m_configuration.loginServerPort != 0 ? m_configuration.loginServerPort : server().loginPort();
    for (const int group : m_configuration.groups) {
        servers.push_back(
            JsonText::object({{"Group", std::to_string(group)}, {"IP", address}, {"PORT", std::to_string(port)}}));
    }
    const JsonText recommended = JsonText::object({{"val", std::to_string(m_configuration.recommendedGroup)}});
    return JsonText::object({{"Update", noticeOf(m_configuration)},
                             {"Server", JsonText::array(servers)},
                             {"RecommendGroup", recommended},
                             {"ClientConfig", clientConfigOf(m_configuration)}})
        .str();
}

WebReply Publisher::fetch(const std::string& name) const {
    if (const auto published = m_files.find(name); published != m_files.end()) {
        return {published->second};
    }
    const std::string& folder = server().options().storeFolder;
    // An empty folder setting turns the disk lookup off, so only published files are found. The
    // name is checked before the path is put together; a refused name and an unreadable file both
    // end as not found.
    auto bytes = !folder.empty() && staysInsideFolder(name) ? engine::readFile(folder + '/' + name) : std::nullopt;
    return bytes ? WebReply{std::move(*bytes)} : WebReply{.status = kHttpNotFound};
}

} // namespace devserver
