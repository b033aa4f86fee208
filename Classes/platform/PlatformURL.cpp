/*
 * Forms the web addresses from one deployment record and adds the access key, role id and
 * signature when the shop or news page is asked for. The getters work on the strings that
 * configure stores, so it has to run before them.
 */
#include "platform/PlatformURL.h"

#include "logic/logicLogin/LogicLogin.h"
#include "logic/logicLogin/LoginLogicAccount.h"
#include "util/TextFormat.h"
#include "util/md5.h"

#include <fmt/format.h>

void PlatformURL::configure(const Deployment& deployment) {
    s_deployment = deployment;
    const std::string configPath = "/appconf/" + deployment.gameId + "/server_config";
    kUrlServerConfig1 = deployment.configHost + configPath;
    kUrlServerConfig2 = deployment.configFallbackHost + configPath;
    kUrlResources = deployment.resourceHost + "/android/en";
    kUrlShop = deployment.shopHost + "/shop.php";
    kUrlNews = deployment.newsHost + "/project/news/?game_id=" + deployment.gameId +
               "&signed_key=%s&s_id=1&char_id=%llu&sig=%s";
    resetServerConfig();
}

bool PlatformURL::nextServerConfig() {
    // The index runs 0, 1, 0: the first call gives true, the second wraps round and gives false.
    s_index = (s_index + 1) % getServerConfigSize();
    return s_index != 0;
}

std::string PlatformURL::getShopUrl() {
    return kUrlShop + "?signed_key=" + LoginLogicAccount::getSingleton()->getAccessKey();
}

std::string PlatformURL::getNewsUrl() {
    const std::uint64_t roleId = LogicLogin::getSingleton()->getRoleId();
    if (roleId == 0)
        return kUrlNews;
    const std::string key = LoginLogicAccount::getSingleton()->getAccessKey();
    // The signed text follows the template's query up to the role id, with the signing key joined
    // straight on, so both change together.
    const std::string signature = MD5String(fmt::format("game_id={}&signed_key={}&s_id=1&char_id={}{}",
                                                        s_deployment.gameId, key, roleId, s_deployment.newsSigningKey));
    return formatText(kUrlNews, key, roleId, signature);
}
