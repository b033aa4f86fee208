/*
 * Forwards each account operation to the matching shell function, and turns the shell's callbacks
 * into tasks for the game. A request returns no result: its answer arrives later in one of the
 * static native callbacks, which use no instance. Those post to LoginLogicAccount, or to
 * GlobalEventSet when a dialog closes, so game objects are touched just from the posted tasks.
 */
#include "platform/AccountHelperAndroidImpl.h"

#include "logic/GlobalEventSet.h"
#include "logic/logicLogin/LoginLogicAccount.h"
#include "platform/PlatformURL.h"
#include "platform/PostToGame.h"
#include "platform/Shell.h"

namespace {

// Google and Facebook binding share these three outcomes. Success is tested first, so alreadyBound
// matters only when ok is false: false with true reports an account bound before, false with false
// a plain failure.
void postBindResult(bool ok, bool alreadyBound) {
    postToGame<LoginLogicAccount>([=](LoginLogicAccount& account) {
        if (ok)
            account.notifyVornikAccountBindOK();
        else if (alreadyBound)
            account.notifyVornikAccountHasBoundFailed();
        else
            account.notifyVornikAccountBindFailed();
    });
}

} // namespace

// Made on the first call and kept until the program ends. The caller gets a pointer that it must
// not delete.
AccountHelperAndroidImpl* AccountHelperAndroidImpl::getInstance() {
    static AccountHelperAndroidImpl instance;
    return &instance;
}

void AccountHelperAndroidImpl::loginToVornik() {
    AndroidAccountlogin();
}

void AccountHelperAndroidImpl::loginAsGuest() {
    AndroidAccoutloginAsGuest();
}

void AccountHelperAndroidImpl::notifyAccountLogin(int roleCount, int accountCreationTime) {
    AndroidAccountLogin(roleCount, accountCreationTime);
}

void AccountHelperAndroidImpl::getGoogleAccount(std::vector<std::string>& out) {
    AndroidGetAccounts(out);
}

void AccountHelperAndroidImpl::bindGoogleAccount(const std::string& name) {
    AndroidBindAccount(name);
}

void AccountHelperAndroidImpl::switchGoogleAccount(const std::string& name) {
    AndroidSwitchAccount(name);
}

void AccountHelperAndroidImpl::bindFacebookAccount() {
    AndroidBindFacebook();
}

// Switching is a Facebook login for the shell, whereas binding has a function of its own.
void AccountHelperAndroidImpl::switchFacebookAccount() {
    AndroidFacebookLogin();
}

void AccountHelperAndroidImpl::nativeLoginOKCallBack(std::uint64_t id, const std::string& key, bool bound,
                                                     const std::string& name, int channel) {
    // The key and the name are captured as copies, since the references may not outlive this call.
    postToGame<LoginLogicAccount>(
        [=](LoginLogicAccount& account) { account.notifyVornikAccountOK(id, key, bound, name, channel); });
}

// The new account's data is dropped on purpose: the task only reports that the switch worked.
void AccountHelperAndroidImpl::nativeLoginThirdPartyOKCallBack(std::uint64_t /*id*/, const std::string& /*key*/,
                                                               bool /*bound*/, const std::string& /*name*/,
                                                               int /*channel*/) {
    postToGame<LoginLogicAccount>([](LoginLogicAccount& account) { account.notifyVornikAcountSwitchOK(); });
}

void AccountHelperAndroidImpl::nativeLoginFailedCallBack(int code) {
    postToGame<LoginLogicAccount>([code](LoginLogicAccount& account) { account.notifyVornikAccountFailed(code); });
}

void AccountHelperAndroidImpl::nativeGoogleBindCallBack(const std::string& /*name*/, bool ok, bool alreadyBound) {
    postBindResult(ok, alreadyBound);
}

void AccountHelperAndroidImpl::nativeFacebookBindCallBack(bool ok, bool alreadyBound) {
    postBindResult(ok, alreadyBound);
}

// The shell reports a closed dialog by its address alone. The address is compared inside the task,
// on the frame loop, and must equal the news address exactly; a dialog with another address fires
// nothing.
void AccountHelperAndroidImpl::nativeDialogClose(const std::string& url) {
    postToGame<GlobalEventSet>([url](GlobalEventSet& events) {
        if (url == PlatformURL::getNewsUrl())
            events.fireEvent(GlobalEventSet::kNewsClosed);
    });
}
