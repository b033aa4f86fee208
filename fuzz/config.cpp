// The configuration that comes from outside: the first byte picks the deployment settings, the server configuration
// that the login screen fetches, or the stored settings file; the rest is the document.
#include "engine/io/Settings.h"
#include "fuzz/support/FuzzGame.h"
#include "logic/logicLogin/LoginServerConfig.h"
#include "platform/Deployment.h"
#include "tests/support/TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    offlineGame();
    FuzzInput input(data, size);
    const int kind = input.byte() % 3;
    const std::string document(input.rest());
    if (kind == 0) {
        Deployment::parse(document);
    } else if (kind == 1) {
        LoginServerConfig::apply(document);
    } else {
        static const TempFolder folder;
        const engine::Settings settings(folder.write("settings", document));
        for (const char* key : {"Last_Group", "Last_Line", "LoginServerConfig", ""}) {
            settings.getBool(key);
            settings.getInt(key);
            settings.getDouble(key);
            settings.getString(key);
        }
    }
    return 0;
}
