// The addresses of the deployment's web services. The shop's and the news page's hold the access key: never log them.
#pragma once

#include "platform/Deployment.h"

#include <string>

class PlatformURL {
public:
    static inline std::string kUrlServerConfig1;
    static inline std::string kUrlServerConfig2;
    static inline std::string kUrlResources;
    static inline std::string kUrlShop;
    static inline std::string kUrlNews; // a template for the access key, the role id and the signature

    // Forms the addresses above. Before the game starts.
    static void configure(const Deployment& deployment);
    static bool isConfigured() { return !kUrlResources.empty(); }
    static const Deployment& getDeployment() { return s_deployment; }

    // The server configuration has two addresses, which are tried in turn.
    static const std::string& getServerConfigUrl() { return s_index == 1 ? kUrlServerConfig2 : kUrlServerConfig1; }
    static constexpr int getServerConfigSize() { return 2; }
    static void resetServerConfig() { s_index = 0; }
    // False when the turn has come back to the first address.
    static bool nextServerConfig();

    static std::string getShopUrl();
    // The bare template until a role has entered the game.
    static std::string getNewsUrl();

private:
    static inline Deployment s_deployment;
    static inline int s_index = 0;
};
