/*
 * Carries out the game's platform calls on a desktop with requests to the account host, the stored
 * settings and SDL's clipboard, and reports the outcome through AccountHelper and
 * AccountHelperAndroidImpl. Requests go through ask, and sign-ins through openSession, which
 * stores the account and its access key before it runs the caller's continuation. signIn and
 * switchToIdentity rely on that order when they read m_account in their continuations. purchase
 * sends the access key that the last successful sign-in left.
 */
#include "hosts/desktop/Shell.h"

#include "app/Toast.h"
#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "engine/net/HttpClient.h"
#include "hosts/desktop/Browser.h"
#include "logic/logicLogin/LoginLogicAccount.h"
#include "platform/AccountHelper.h"
#include "platform/AccountHelperAndroidImpl.h"
#include "platform/PlatformConfig.h"
#include "platform/PlatformURL.h"
#include "util/Json.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace desktop {
namespace {

using engine::HttpClient;
using engine::HttpResponse;
using engine::Settings;

constexpr const char* kGuestAccount = "guest";
constexpr std::string_view kGameName = "Quelmarch";
// A phone's shell says it in its own words too, outside the game's texts.
constexpr std::string_view kSharedToast =
    "The invitation is on the clipboard: paste it where your friends will see it.";
constexpr float kSharedToastSeconds = 3;

// The path is appended to the host as it stands, so it has to begin with a slash, and the caller
// has to escape its values.
void ask(const std::string& path, std::function<void(const HttpResponse&)> onAnswer) {
    HttpClient::instance().send(
        {.url = PlatformURL::getDeployment().accountHost + path, .onCompleted = std::move(onAnswer)});
}

// Bindings are kept in the stored settings, in both directions.
std::string accountOfKey(const std::string& identity) {
    return "shell.account_of." + identity;
}

std::string channelOfKey(const std::string& account) {
    return "shell.channel_of." + account;
}

// A missing or mistyped field is passed on as 0 or as empty text. The flag `last` closes the list
// for the receiver.
void reportStoreItem(JsonValue item, bool last) {
    const auto number = [&](const char* key) { return item[key].number().value_or(0); };
    const auto text = [&](const char* key) { return item[key].text().value_or(""); };
    AccountHelper::NotifyPaymentItem(number("id"), text("name"), text("price"), text("currency"), number("amount"),
                                     number("bonus"), number("kind"), last);
}

} // namespace

Shell& Shell::instance() {
    static const engine::Immortal<Shell> shell;
    return *shell;
}

engine::Subscription Shell::observeCalls(std::function<void(std::string_view)> observer) {
    return m_calls.connect(std::move(observer));
}

// Observers get "openMarket" for a call without arguments and "postURL 3" for one with them.
void Shell::announce(std::string_view method, std::string_view arguments) {
    m_calls.emit(arguments.empty() ? std::string(method) : fmt::format("{} {}", method, arguments));
}

// The browser gets the full address, the log only what withoutQuery leaves of it.
void Shell::showPage(const std::string& url) const {
    if (m_browser)
        m_browser(url);
    else
        engine::logInfo("shell: a browser would show {}", withoutQuery(url));
}

void Shell::writeToSupport() {
    const std::string& to = PlatformURL::getDeployment().supportMail;
    const std::string url = mailAddress(to, fmt::format("{} {}", kGameName, PlatformConfig::s_version));
    if (url.empty())
        return engine::logWarning("shell: no mail is written, as the deployment's supportMail \"{}\" is no address",
                                  to);
    showPage(url);
}

void Shell::shareText(const std::string& text) {
    // SDL returns 0 on success. The toast comes only after that, so the player is not told of a
    // text that is not there.
    if (SDL_SetClipboardText(text.c_str()) != 0)
        return engine::logWarning("shell: the invitation could not be put on the clipboard: {}", SDL_GetError());
    Toast::make(kSharedToast, kSharedToastSeconds);
}

// An empty package name is never installed, even if the list should hold an empty entry.
bool Shell::isInstalled(std::string_view package) const {
    return !package.empty() && std::ranges::find(m_installedApps, package) != m_installedApps.end();
}

// The lambda copies the account, since the answer may come after the caller's string has changed
// or gone. Without a successful response that has both id and key, the login failure is reported,
// onOpened does not run, and m_account and m_accessKey stay as they were.
void Shell::openSession(const std::string& account, std::function<void(const Session&)> onOpened) {
    ask("/account/login?name=" + HttpClient::escape(account),
        [this, account, onOpened = std::move(onOpened)](const HttpResponse& response) {
            const JsonDocument answer(response.body);
            const auto id = answer.root()["id"].text();
            const auto key = answer.root()["key"].text();
            if (!response.succeeded || !id || !key)
                return AccountHelperAndroidImpl::nativeLoginFailedCallBack(LoginLogicAccount::kSignInFailed);
            m_account = account;
            m_accessKey = *key;
            onOpened({std::strtoull(id->c_str(), nullptr, 10), *key});
        });
}

void Shell::signIn() {
    openSession(m_account, [this](const Session& session) {
        // An account with no stored channel counts as the game's own, so the third argument below
        // is true only for one tied to a third party.
        const int channel = Settings::instance().getInt(channelOfKey(m_account), LoginLogicAccount::kOwnChannel);
        AccountHelperAndroidImpl::nativeLoginOKCallBack(session.accountId, session.accessKey,
                                                        channel != LoginLogicAccount::kOwnChannel, m_account, channel);
    });
}

void Shell::signInAsGuest() {
    // Set before the request goes out, so the guest remains the present account even if the
    // sign-in fails.
    m_account = kGuestAccount;
    signIn();
}

void Shell::bindIdentity(const std::string& identity, int channel) {
    Settings& settings = Settings::instance();
    // The present account is the default, so an unbound identity does not count as taken, and
    // binding it again to the same account succeeds. If it belongs to "veteran" while "guest" is
    // signed in, it is taken and nothing is written.
    const bool taken = settings.getString(accountOfKey(identity), m_account) != m_account;
    if (!taken) {
        settings.setString(accountOfKey(identity), m_account);
        settings.setInt(channelOfKey(m_account), channel);
    }
    // Success is reported only once flush has confirmed it; a taken identity skips the flush.
    const bool bound = !taken && settings.flush();
    if (channel == LoginLogicAccount::kGoogleChannel)
        AccountHelperAndroidImpl::nativeGoogleBindCallBack(identity, bound, taken);
    else
        AccountHelperAndroidImpl::nativeFacebookBindCallBack(bound, taken);
}

// An identity that is bound to nothing gets an account of its own name.
void Shell::switchToIdentity(const std::string& identity, int channel) {
    // The binding is written in the continuation, when m_account is already the newly opened
    // account. A failed sign-in thus leaves the settings alone.
    openSession(Settings::instance().getString(accountOfKey(identity), identity), [=, this](const Session& session) {
        Settings& settings = Settings::instance();
        settings.setString(accountOfKey(identity), m_account);
        settings.setInt(channelOfKey(m_account), channel);
        settings.flush();
        AccountHelperAndroidImpl::nativeLoginThirdPartyOKCallBack(session.accountId, session.accessKey, true, identity,
                                                                  channel);
    });
}

void Shell::listStoreItems() {
    ask("/store/items", [](const HttpResponse& response) {
        const JsonDocument answer(response.body);
        const auto items = answer.root().elements();
        // An empty list is reported as a failure, as no item would be there to carry the `last`
        // flag.
        if (!response.succeeded || !items || items->empty())
            return AccountHelper::NotifyPaymentEvent(AccountHelper::kItemListFailed);
        // The last item is recognized by its address, so the loop variable has to stay a
        // reference.
        for (const JsonValue& item : *items)
            reportStoreItem(item, &item == &items->back());
    });
}

void Shell::purchase(int item, int serverGroup, const std::string& roleId) {
    // Item 3 in group 1 for role 7 asks for "/store/purchase?item=3&group=1&role=7&key=" and the
    // key. The two numbers need no escaping; the two strings do.
    const std::string path = fmt::format("/store/purchase?item={}&group={}&role={}&key={}", item, serverGroup,
                                         HttpClient::escape(roleId), HttpClient::escape(m_accessKey));
    ask(path, [](const HttpResponse& response) {
        if (response.succeeded)
            AccountHelper::NotifyPaymentSuccess();
        else
            AccountHelper::NotifyPaymentEvent(AccountHelper::kPurchaseFailed);
    });
}

} // namespace desktop
