// Fetches the server configuration, from either of its two addresses or else from the copy that the last run stored,
// and hands what it says to LoginLogicAccount.
#pragma once

#include <string>

namespace engine {
struct HttpResponse;
}

class LoginServerConfig {
public:
    static void start();
    // Hands a configuration document to LoginLogicAccount and stores a copy. False, with nothing applied, for an
    // unusable document.
    static bool apply(const std::string& json);

private:
    static void onRequestCallBack(const engine::HttpResponse& response);
};
