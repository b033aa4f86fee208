/*
 * Passes requests for web pages, the market, offers and mail on to the shell. Requests that carry
 * an address go through the WebHelperImpl interface, and the others call the shell's functions
 * directly.
 */
#include "platform/WebHelper.h"

#include "platform/PlatformURL.h"
#include "platform/Shell.h"

namespace {

// These cross to the shell as plain numbers through AndroidPostURL, so a value changed here has to
// change there too.
enum ShellPage { kFeedback = 1, kForum = 2, kLiveChat = 3, kPaymentLiveChat = 4, kFacebook = 5 };

} // namespace

WebHelperAndroidImpl* WebHelperAndroidImpl::getInstance() {
    // Built on first use and kept until the process ends; callers must not delete it.
    static WebHelperAndroidImpl instance;
    return &instance;
}

void WebHelperAndroidImpl::openURLDialog(const std::string& url) {
    AndroidOpenDialogURL(url);
}

void WebHelperAndroidImpl::openURL(const std::string& url) {
    AndroidOpenURL(url);
}

WebHelperImpl& WebHelper::impl() {
    return *WebHelperAndroidImpl::getInstance();
}

void WebHelper::OpenURL(const std::string& url) {
    impl().openURL(url);
}

void WebHelper::OpenURLDialog(const std::string& url) {
    impl().openURLDialog(url);
}

void WebHelper::OpenTermsOfService() {
    // The host is read at each call, so PlatformURL::configure must have run.
    OpenURLDialog(PlatformURL::getDeployment().webHost + "/member/agreement.php");
}

void WebHelper::OpenPrivatePolicy() {
    OpenURLDialog(PlatformURL::getDeployment().webHost + "/about/privacy_policy.php");
}

void WebHelper::OpenMarket() {
    AndroidOpenMarket();
}

void WebHelper::MakeOffer() {
    AndroidMakeOffer();
}

void WebHelper::SendMail() {
    AndroidSendMail();
}

void WebHelper::PostFeedback() {
    AndroidPostURL(kFeedback);
}

void WebHelper::OpenBBS() {
    AndroidPostURL(kForum);
}

void WebHelper::PostLiveChat() {
    AndroidPostURL(kLiveChat);
}

void WebHelper::PostPaymentLiveChat() {
    AndroidPostURL(kPaymentLiveChat);
}

void WebHelper::PostFacebook() {
    AndroidPostURL(kFacebook);
}
