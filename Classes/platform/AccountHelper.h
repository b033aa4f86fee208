// Asks the shell to sign in, to bind and switch accounts, and to sell from its store. The account answers come back
// through AccountHelperAndroidImpl, the store's through the Notify functions here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class AccountHelperImpl;

class AccountHelper {
public:
    enum PaymentEvent {
        kBillingReady = 1000,
        kBillingReadyAlready = 1001,
        kPurchaseFailed = 1002,
        kItemListFailed = 1003,
    };

    static void LoginToVornik();
    static void LoginToVornikAsGuest();
    static void InvalidateAccountSession();
    static void NotifyAccountLogin(int roleCount, int accountCreationTime);

    // Appends the names of the device's accounts.
    static void GetGoogleAccount(std::vector<std::string>& out);
    static void BindGoogleAccount(const std::string& name);
    static void SwitchGoogleAccount(const std::string& name);
    static void BindFacebookAccount();
    static void SwitchFacebookAccount();

    static void InviteFriend(const std::string& title, const std::string& message);
    static void InviteFacebookFriend(const std::string& title, const std::string& message);

    static void InitPayment();
    static void GetPaymentItems();
    static void RequestPurchase(int itemId, int serverGroup, std::uint64_t roleId);

    // Marks a moment for analytics, of which this build sends none.
    static void LogEvent(const std::string& /*name*/) {}

    // For the shell, on any thread. They reach LogicPayment on the frame loop, in order.
    static void NotifyPaymentItem(int id, const std::string& storeText, const std::string& priceText,
                                  const std::string& currency, int amount, int bonus, int kind, bool last);
    static void NotifyPaymentEvent(int code);
    static void NotifyPaymentSuccess();

private:
    static AccountHelperImpl& impl();
};
