// The Java side of the seam in platform/Shell.h, and the native methods of GameJNI through which the shell answers.
#include "platform/AccountHelper.h"
#include "platform/AccountHelperAndroidImpl.h"
#include "platform/PlatformConfig.h"
#include "platform/Shell.h"
#include "platform/jni/JavaShell.h"

#include "logic/logicLogin/LoginLogicAccount.h"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace {

// Set on the thread that is inside getAccounts, which is where the shell answers.
thread_local std::vector<std::string>* accountNames = nullptr;

// Callers pass __func__, so the log shows the full exported name of the native method that was
// entered, and none of its arguments.
void logEntry(const char* function) {
    logBridge(std::string(function) + "!");
}

// 0 for a text that is not wholly an unsigned decimal number that fits.
std::uint64_t toAccountId(JNIEnv* env, jstring id) {
    const std::string text = toNative(env, id);
    const char* end = text.data() + text.size();
    std::uint64_t number = 0;
    // from_chars stops at the first character that is not a digit, so "12a" leaves `stop` at the
    // "a" and the result is 0, not 12. An empty text, a sign or a number too large for 64 bits
    // sets `error` or leaves characters over, and gives 0 as well.
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && stop == end ? number : 0;
}

// The Google and Facebook answers share this path and differ only in the channel. The callback
// takes `bound` before the name, unlike the Java methods that lead here.
void reportSwitch(JNIEnv* env, jstring id, jstring key, jstring name, jboolean bound, int channel) {
    // The texts are copied into native strings here because the jstring references end when the
    // native method returns to Java.
    AccountHelperAndroidImpl::nativeLoginThirdPartyOKCallBack(toAccountId(env, id), toNative(env, key), bound,
                                                              toNative(env, name), channel);
}

} // namespace

// C linkage comes from the declarations in Shell.h, so these definitions need not repeat it.
// Without that include the names would be mangled and the link would fail.
void AndroidOpenDialogURL(const std::string& url) {
    // The temporary JavaCall lives until the end of the statement. Its destructor therefore drops
    // an exception and frees the converted arguments only after the Java method has returned.
    JavaCall(JavaMethod::openDialog).run(url);
}

void AndroidOpenURL(const std::string& url) {
    JavaCall(JavaMethod::openURL).run(url);
}

void AndroidOpenMarket() {
    // The package name is empty until the server configuration has supplied it, and an empty text
    // is then what Java receives.
    JavaCall(JavaMethod::openMarket).run(PlatformConfig::s_packageName);
}

void AndroidPostURL(int page) {
    JavaCall(JavaMethod::postURL).run(page);
}

void AndroidSendMail() {
    JavaCall(JavaMethod::sendMail).run();
}

void AndroidInviteFriend(const std::string& title, const std::string& message) {
    JavaCall(JavaMethod::inviteFriend).run(title, message);
}

void AndroidInviteFacebookFriend(const std::string& title, const std::string& message) {
    JavaCall(JavaMethod::inviteFacebookFriend).run(title, message);
}

void AndroidLogEvent(const std::string& name) {
    JavaCall(JavaMethod::logEvent).run(name);
}

void AndroidAccountlogin() {
    JavaCall(JavaMethod::accountlogin).run();
}

void AndroidAccoutloginAsGuest() {
    JavaCall(JavaMethod::accountLoginAsGuest).run();
}

void AndroidAccountInvalidate() {
    JavaCall(JavaMethod::invalidateLoginSession).run();
}

void AndroidAccountLogin(int roleCount, int accountCreationTime) {
    JavaCall(JavaMethod::setAccountLoginTime).run(roleCount, accountCreationTime);
}

void AndroidBindAccount(const std::string& googleAccount) {
    JavaCall(JavaMethod::bindWithGoogleAccount).run(googleAccount);
}

void AndroidSwitchAccount(const std::string& googleAccount) {
    JavaCall(JavaMethod::loginWithGoogleAccount).run(googleAccount);
}

void AndroidFacebookLogin() {
    JavaCall(JavaMethod::loginWithFacebook).run();
}

void AndroidBindFacebook() {
    JavaCall(JavaMethod::bindWithFacebook).run();
}

void AndroidInitPayment() {
    JavaCall(JavaMethod::initPayment).run();
}

void AndroidGetPaymentItems() {
    JavaCall(JavaMethod::getPaymentItems).run();
}

void AndroidPurchaseItem(int item, int serverGroup, const std::string& roleId) {
    // Two ints and a text, as the signature "(IILjava/lang/String;)V" in JavaShell.cpp demands.
    // JNI takes these as variable arguments and the compiler does not compare them with the
    // signature, so a change of order or type has to be made in both places.
    JavaCall(JavaMethod::purchaseItem).run(item, serverGroup, roleId);
}

void AndroidMakeOffer() {
    JavaCall(JavaMethod::makeTapjoyOffer).run();
}

double AndroidSystemCurrentTimeMillis() {
    return JavaCall(JavaMethod::currentTimeMillis).getDouble();
}

std::string AndroidGetDeviceToken() {
    // The text is copied out before the JavaCall closes its reference frame. It is empty when Java
    // returns null or throws.
    return JavaCall(JavaMethod::getDeviceToken).getText();
}

std::string AndroidLinkOfferUrl() {
    return JavaCall(JavaMethod::linkOfferUrl).getText();
}

bool AndroidIsTargetAppInstalled(const std::string& package) {
    return JavaCall(JavaMethod::isTargetAppInstalled).getBool(package);
}

void AndroidGetAccounts(std::vector<std::string>& out) {
    // The shell answers during the call below, through nativeGetGoogleAccount, once for each name.
    // The names are therefore in `out` when run returns; they are added after whatever it already
    // held.
    accountNames = &out;
    JavaCall(JavaMethod::getAccounts).run();
    // Reached even when the Java method throws, since a Java exception does not unwind native
    // code. Left set, the pointer would outlive the caller's vector, and a later answer on this
    // thread would write to it.
    accountNames = nullptr;
}

extern "C" {

// The VM finds these functions by name, made up of the Java package, class and method. Renaming or
// moving the Java side without the same change here leaves its native methods unbound.
JNIEXPORT jint Java_com_vornik_quelmarch_utils_GameJNI_nativeInitJVM(JNIEnv* env, jclass) {
    logEntry(__func__);
    // Has to come before the first JavaCall, which needs the VM, the class and the method IDs that
    // are kept here. Java gets 1 on success and 0 on failure.
    return AndroidInitMethod(env);
}

JNIEXPORT void Java_com_vornik_quelmarch_utils_GameJNI_nativeInitVersionName(JNIEnv* env, jclass, jstring version) {
    logEntry(__func__);
    // Replaces the version built into PlatformConfig; a null string would make it empty.
    PlatformConfig::s_version = toNative(env, version);
}

JNIEXPORT void Java_com_vornik_quelmarch_utils_GameJNI_nativeInitMycard(JNIEnv*, jclass, jboolean on) {
    PlatformConfig::s_mycard = on;
}

JNIEXPORT void Java_com_vornik_quelmarch_utils_GameJNI_nativeLoginOK(JNIEnv* env, jclass, jstring id, jstring key,
                                                                     jboolean bound, jstring name, jint channel) {
    logEntry(__func__);
    // An id that is not a whole decimal number arrives as account 0, so the callback can meet that
    // value even though the shell reported a success.
    AccountHelperAndroidImpl::nativeLoginOKCallBack(toAccountId(env, id), toNative(env, key), bound,
                                                    toNative(env, name), channel);
}

JNIEXPORT void Java_com_vornik_quelmarch_utils_GameJNI_nativeLoginFailed(JNIEnv*, jclass, jint code) {
    logEntry(__func__);
    AccountHelperAndroidImpl::nativeLoginFailedCallBack(code);
}

JNIEXPORT void Java_com_vornik_quelmarch_utils_GameJNI_nativeGoogleLoginOK(JNIEnv* env, jclass, jstring id, jstring key,
                                                                           jstring name, jboolean bound) {
    // Goes to the third-party callback and not to the one that nativeLoginOK uses, with the
    // channel fixed here because Java does not send it.
    reportSwitch(env, id, key, name, bound, LoginLogicAccount::kGoogleChannel);
}

JNIEXPORT void Java_com_vornik_quelmarch_utils_GameJNI_nativeFacebookLoginOK(JNIEnv* env, jclass, jstring id,
                                                                             jstring key, jstring name,
                                                                             jboolean bound) {
    logEntry(__func__);
    reportSwitch(env, id, key, name, bound, LoginLogicAccount::kFacebookChannel);
}

JNIEXPORT void Java_com_vornik_quelmarch_utils_GameJNI_nativeBindGoogleAccount(JNIEnv* env, jclass, jstring name,
                                                                               jboolean ok, jboolean alreadyBound) {
    AccountHelperAndroidImpl::nativeGoogleBindCallBack(toNative(env, name), ok, alreadyBound);
}

JNIEXPORT void Java_com_vornik_quelmarch_utils_GameJNI_nativeBindFacebookAccount(JNIEnv*, jclass, jboolean ok,
                                                                                 jboolean alreadyBound) {
    AccountHelperAndroidImpl::nativeFacebookBindCallBack(ok, alreadyBound);
}

JNIEXPORT void Java_com_vornik_quelmarch_utils_GameJNI_nativeGetGoogleAccount(JNIEnv* env, jclass, jstring name) {
    // Null unless this thread is inside AndroidGetAccounts, so a name that comes at another time
    // or on another thread is ignored.
    if (accountNames) {
        accountNames->push_back(toNative(env, name));
    }
}

JNIEXPORT void Java_com_vornik_quelmarch_utils_GameJNI_nativePaymentItem(JNIEnv* env, jclass, jint id,
                                                                         jstring storeText, jstring priceText,
                                                                         jstring currency, jint amount, jint bonus,
                                                                         jint kind, jboolean last) {
    // Each call carries one item, with `last` passed along beside it. A missing text becomes an
    // empty one, so the receiver gets no null.
    AccountHelper::NotifyPaymentItem(id, toNative(env, storeText), toNative(env, priceText), toNative(env, currency),
                                     amount, bonus, kind, last);
}

JNIEXPORT void Java_com_vornik_quelmarch_utils_GameJNI_nativePaymentEvent(JNIEnv*, jclass, jint code) {
    // Payment answers go to AccountHelper, while the login, binding and dialog answers go to
    // AccountHelperAndroidImpl.
    AccountHelper::NotifyPaymentEvent(code);
}

JNIEXPORT void Java_com_vornik_quelmarch_utils_GameJNI_nativePaymentSuccess(JNIEnv*, jclass) {
    AccountHelper::NotifyPaymentSuccess();
}

JNIEXPORT void Java_com_vornik_quelmarch_utils_GameJNI_nativeDialogClose(JNIEnv* env, jclass, jstring url) {
    logEntry(__func__);
    AccountHelperAndroidImpl::nativeDialogClose(toNative(env, url));
}

} // extern "C"
