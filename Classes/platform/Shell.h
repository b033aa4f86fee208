// The seam to the shell that hosts the game. The JNI bridge and the desktop shell each define these functions, and the
// link chooses. Answers come back through AccountHelperAndroidImpl and AccountHelper. Frame thread only. With C linkage
// nothing returns a C++ type: a text comes back in `out`.
#pragma once

#include <string>
#include <vector>

extern "C" {

// Web pages, the market and mail
void AndroidOpenDialogURL(const std::string& url);
void AndroidOpenURL(const std::string& url);
void AndroidOpenMarket();
void AndroidPostURL(int page);
void AndroidSendMail();
void AndroidInviteFriend(const std::string& title, const std::string& message);
void AndroidInviteFacebookFriend(const std::string& title, const std::string& message);

// The device
double AndroidSystemCurrentTimeMillis();
std::string AndroidGetDeviceToken();
bool AndroidIsTargetAppInstalled(const std::string& package);
void AndroidLogEvent(const std::string& name);

// Accounts
void AndroidAccountlogin();
void AndroidAccoutloginAsGuest();
void AndroidAccountInvalidate();
void AndroidAccountLogin(int roleCount, int accountCreationTime);
void AndroidGetAccounts(std::vector<std::string>& out);
void AndroidBindAccount(const std::string& googleAccount);
void AndroidSwitchAccount(const std::string& googleAccount);
void AndroidFacebookLogin();
void AndroidBindFacebook();

// The store and offers
void AndroidInitPayment();
void AndroidGetPaymentItems();
void AndroidPurchaseItem(int item, int serverGroup, const std::string& roleId);
void AndroidMakeOffer();
std::string AndroidLinkOfferUrl();
}
