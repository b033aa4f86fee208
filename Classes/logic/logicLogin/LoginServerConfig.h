// Fetches the server configuration, from either of its two addresses or else from the copy that the last run stored,
// and hands what it says to LoginLogicAccount.
#pragma once

namespace engine {
struct HttpResponse;
}

class LoginServerConfig {
public:
    static void start();

private:
    static void onRequestCallBack(const engine::HttpResponse& response);
};
