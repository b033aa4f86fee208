// The desktop's side of the seam in platform/Shell.h.
#include "platform/Shell.h"

#include "devserver/features/WebPages.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "hosts/desktop/Browser.h"
#include "hosts/desktop/Shell.h"
#include "logic/logicLogin/LoginLogicAccount.h"
#include "platform/AccountHelper.h"
#include "platform/AccountHelperAndroidImpl.h"
#include "platform/PlatformConfig.h"
#include "platform/PlatformURL.h"

#include <fmt/format.h>

namespace {

constexpr const char* kDeviceToken = "desktop";
constexpr const char* kGoogleIdentities[] = {"player.one@example.com", "player.two@example.com"};
// Binding and signing in both use this one identity, so an account bound through it is found again
// at the next Facebook sign-in.
constexpr const char* kFacebookIdentity = "Sample Player";

// Announces the call before it hands out the shell, so in a chain such as
// called("sendMail").writeToSupport() observers hear of the call before it takes effect.
desktop::Shell& called(std::string_view method, std::string_view arguments = {}) {
    desktop::Shell::instance().announce(method, arguments);
    return desktop::Shell::instance();
}

// For what only a phone can show.
void logInstead(std::string_view method, std::string_view arguments = {}) {
    // Observers are told here as well, so a call that has no effect on a desktop can still be
    // observed.
    called(method, arguments);
    engine::logInfo("shell: {} {}", method, arguments);
}

// Observers get the address as withoutQuery leaves it, while the page is opened with the full one.
void showPage(std::string_view method, const std::string& url) {
    called(method, desktop::withoutQuery(url)).showPage(url);
}

} // namespace

// The browser is outside the game, so its dialog is closed as soon as it has opened.
void AndroidOpenDialogURL(const std::string& url) {
    showPage("openDialog", url);
    AccountHelperAndroidImpl::nativeDialogClose(url);
}

void AndroidOpenURL(const std::string& url) {
    showPage("openURL", url);
}

void AndroidOpenMarket() {
    logInstead("openMarket", PlatformConfig::s_packageName);
}

void AndroidPostURL(int page) {
    // An empty path means that the page number is unknown; the call is then logged and no page is
    // opened.
    const std::string_view path = devserver::shellPagePath(page);
    if (path.empty())
        return logInstead("postURL", fmt::to_string(page));
    called("postURL", fmt::to_string(page)).showPage(PlatformURL::getDeployment().webHost + std::string(path));
}

void AndroidSendMail() {
    called("sendMail").writeToSupport();
}

void AndroidInviteFriend(const std::string& title, const std::string& message) {
    // Observers get title and message on one line, the clipboard gets them on two.
    called("inviteFriend", title + ": " + message).shareText(title + "\n" + message);
}

void AndroidInviteFacebookFriend(const std::string& title, const std::string& message) {
    logInstead("inviteFacebookFriend", title + ": " + message);
}

double AndroidSystemCurrentTimeMillis() {
    // A double holds whole milliseconds exactly up to 2^53, far beyond any present-day time.
    return static_cast<double>(engine::Clock::wallMilliseconds());
}

std::string AndroidGetDeviceToken() {
    return kDeviceToken;
}

bool AndroidIsTargetAppInstalled(const std::string& package) {
    return called("isTargetAppInstalled", package).isInstalled(package);
}

void AndroidLogEvent(const std::string& name) {
    logInstead("logEvent", name);
}

void AndroidAccountlogin() {
    called("accountlogin").signIn();
}

void AndroidAccoutloginAsGuest() {
    called("accountLoginAsGuest").signInAsGuest();
}

void AndroidAccountInvalidate() {
    // Only the access key is cleared. The account name stays, so the next plain sign-in opens the
    // same account.
    called("invalidateLoginSession").signOut();
}

void AndroidAccountLogin(int roleCount, int accountCreationTime) {
    // The numbers go to the observers and nowhere else: 3 roles and the time 1000 become "3 1000".
    called("setAccountLoginTime", fmt::format("{} {}", roleCount, accountCreationTime));
}

void AndroidGetAccounts(std::vector<std::string>& out) {
    called("getAccounts");
    // Appends, so entries that the caller already has in the list are kept.
    out.insert(out.end(), std::begin(kGoogleIdentities), std::end(kGoogleIdentities));
}

void AndroidBindAccount(const std::string& googleAccount) {
    // Ties the identity to the present account and opens no new session, unlike the switch below.
    called("bindWithGoogleAccount", googleAccount).bindIdentity(googleAccount, LoginLogicAccount::kGoogleChannel);
}

void AndroidSwitchAccount(const std::string& googleAccount) {
    called("loginWithGoogleAccount", googleAccount).switchToIdentity(googleAccount, LoginLogicAccount::kGoogleChannel);
}

void AndroidFacebookLogin() {
    // Signs in to the account that the identity is bound to, or to one named after it, so the
    // present account may change.
    called("loginWithFacebook").switchToIdentity(kFacebookIdentity, LoginLogicAccount::kFacebookChannel);
}

void AndroidBindFacebook() {
    called("bindWithFacebook").bindIdentity(kFacebookIdentity, LoginLogicAccount::kFacebookChannel);
}

void AndroidInitPayment() {
    called("initPayment");
    // There is no billing service to wait for, so the event arrives before this function returns.
    AccountHelper::NotifyPaymentEvent(AccountHelper::kBillingReady);
}

void AndroidGetPaymentItems() {
    // The items come later, one by one, through AccountHelper::NotifyPaymentItem.
    called("getPaymentItems").listStoreItems();
}

void AndroidPurchaseItem(int item, int serverGroup, const std::string& roleId) {
    // The access key is added inside purchase and does not appear in the announced arguments.
    called("purchaseItem", fmt::format("{} {} {}", item, serverGroup, roleId)).purchase(item, serverGroup, roleId);
}

void AndroidMakeOffer() {
    logInstead("makeTapjoyOffer");
}

std::string AndroidLinkOfferUrl() {
    called("linkOfferUrl");
    // The address is only returned; opening it is left to the caller.
    return PlatformURL::getDeployment().accountHost + "/offer";
}
