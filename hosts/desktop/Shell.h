// The desktop's stand-in for the Java shell. It signs in and buys through the deployment's account host, shows web
// pages and new mails in the browser that it is given, puts invitations on the clipboard, and writes to the log where
// a phone would open the market.
#pragma once

#include "engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace desktop {

class Shell {
public:
    static constexpr std::string_view kDefaultAccount = "veteran";

    static Shell& instance();

    // Who signs in. A name that the account service does not know is a new account.
    void setAccount(std::string name) { m_account = std::move(name); }
    const std::string& getAccount() const { return m_account; }

    // The apps that this device has, by package name. A desktop has none unless told.
    void setInstalledApps(std::vector<std::string> packages) { m_installedApps = std::move(packages); }
    bool isInstalled(std::string_view package) const;

    // Tells of each call from the game by its Java name, with its arguments after a blank.
    engine::Subscription observeCalls(std::function<void(std::string_view call)> observer);
    void announce(std::string_view method, std::string_view arguments = {});

    // Where web pages are shown. Without one, as in tests, they are only logged.
    using Browser = std::function<void(const std::string& url)>;
    void setBrowser(Browser browser) { m_browser = std::move(browser); }
    void showPage(const std::string& url) const;

    // A new mail to the deployment's support address, in the user's mail program. The log tells when there is none.
    void writeToSupport();
    // Puts the text on the clipboard for the player to paste where friends will read it, and tells the player so.
    void shareText(const std::string& text);

    void signIn();
    void signInAsGuest();
    void signOut() { m_accessKey.clear(); }
    // An identity is a third party's account: binding one to the present account lets it sign in to that account.
    void bindIdentity(const std::string& identity, int channel);
    void switchToIdentity(const std::string& identity, int channel);

    void listStoreItems();
    void purchase(int item, int serverGroup, const std::string& roleId);

private:
    struct Session {
        std::uint64_t accountId;
        std::string accessKey;
    };

    void openSession(const std::string& account, std::function<void(const Session&)> onOpened);

    std::string m_account{kDefaultAccount};
    std::string m_accessKey;
    std::vector<std::string> m_installedApps;
    engine::Signal<std::string_view> m_calls;
    Browser m_browser;
};

} // namespace desktop
