// What a client fetches before it connects: the server configuration and the files of the update store. It also knows
// the deployment settings that lead a client here.
#pragma once

#include "devserver/core/Feature.h"
#include "devserver/core/WebService.h"
#include "platform/Deployment.h"

#include <map>
#include <string>
#include <vector>

namespace devserver {

struct Configuration {
    bool maintenance = false;
    std::string noticeTitle = "Maintenance";
    std::string noticeMessage = "The realm is resting. Please come back soon.";
    std::string maintenanceStart = "2000-01-01 00:00:00"; // UTC
    std::string maintenanceEnd = "2037-12-31 00:00:00";

    std::vector<int> groups{1, 2}; // all lead to the one world
    int recommendedGroup = 1;

    std::string minVersion;
    std::string currentVersion;
    std::string versionFile = "version23.xml"; // the one that the client carries: nothing to update
    std::string resourcePrefix = "res";
    std::string tableArchive = "10.zip";
    std::string paymentNote = "This is a sample store: nothing is charged.";
    bool askForRating = false;
    std::string marketPackage = "com.vornik.quelmarch";
    std::string myCardUrl;
    int loginServerPort = 0; // the one that the login service listens on
};

class Publisher : public Feature {
public:
    explicit Publisher(Server& server);

    Deployment deployment() const;
    // The same, as the file that a client reads.
    std::string deploymentJson() const;

    // Changes show in the next answer.
    Configuration& configuration() { return m_configuration; }
    // As a client that reaches this machine under that address gets it.
    std::string configurationJson(const std::string& address = "127.0.0.1") const;

    // Puts a file into the store, in front of the store folder's: "versions/version24.xml", "csv/11.zip",
    // "res/down.xml", or a package beside that.
    void publish(const std::string& name, std::string bytes) { m_files[name] = std::move(bytes); }

private:
    WebReply fetch(const std::string& name) const;

    std::string m_newsSigningKey;
    Configuration m_configuration;
    std::map<std::string, std::string> m_files;
};

} // namespace devserver
