/*
 * Passes the game's account and store requests to the shell and brings the store's answers back.
 * Sign-in, binding and switching go through the object that impl() picks, while session
 * invalidation, invitations and payment call the shell's functions directly. The store's answers
 * are posted as tasks to LogicPayment, so the outcome of a purchase comes back that way and not as
 * a return value.
 */
#include "platform/AccountHelper.h"

#include "logic/logicPayment/LogicPayment.h"
#include "platform/AccountHelperAndroidImpl.h"
#include "platform/PostToGame.h"
#include "platform/Shell.h"

// The one place here that names the platform's class. The object belongs to getInstance(), so
// callers just borrow it.
AccountHelperImpl& AccountHelper::impl() {
    return *AccountHelperAndroidImpl::getInstance();
}

void AccountHelper::LoginToVornik() {
    impl().loginToVornik();
}

void AccountHelper::LoginToVornikAsGuest() {
    impl().loginAsGuest();
}

void AccountHelper::InvalidateAccountSession() {
    AndroidAccountInvalidate();
}

void AccountHelper::NotifyAccountLogin(int roleCount, int accountCreationTime) {
    impl().notifyAccountLogin(roleCount, accountCreationTime);
}

void AccountHelper::GetGoogleAccount(std::vector<std::string>& out) {
    impl().getGoogleAccount(out);
}

void AccountHelper::BindGoogleAccount(const std::string& name) {
    impl().bindGoogleAccount(name);
}

void AccountHelper::SwitchGoogleAccount(const std::string& name) {
    impl().switchGoogleAccount(name);
}

void AccountHelper::BindFacebookAccount() {
    impl().bindFacebookAccount();
}

void AccountHelper::SwitchFacebookAccount() {
    impl().switchFacebookAccount();
}

void AccountHelper::InviteFriend(const std::string& title, const std::string& message) {
    AndroidInviteFriend(title, message);
}

void AccountHelper::InviteFacebookFriend(const std::string& title, const std::string& message) {
    AndroidInviteFacebookFriend(title, message);
}

void AccountHelper::InitPayment() {
    AndroidInitPayment();
}

void AccountHelper::GetPaymentItems() {
    AndroidGetPaymentItems();
}

// The role id goes to the shell as decimal text. The analytics mark is set once the request is
// made, whatever becomes of the purchase.
void AccountHelper::RequestPurchase(int itemId, int serverGroup, std::uint64_t roleId) {
    AndroidPurchaseItem(itemId, serverGroup, std::to_string(roleId));
    LogEvent("item_" + std::to_string(itemId));
}

void AccountHelper::NotifyPaymentItem(int id, const std::string& storeText, const std::string& priceText,
                                      const std::string& currency, int amount, int bonus, int kind, bool last) {
    // The capture by value copies the texts, which the task needs because the caller's strings may
    // be gone when it runs.
    postToGame<LogicPayment>([=](LogicPayment& payment) {
        payment.addItems(id, storeText, priceText, currency, amount, bonus, kind);
        // The end is told in the same task as the last item, so it can't overtake that item.
        if (last) {
            payment.notifyItemOver();
        }
    });
}

// Both ready codes, 1000 and 1001, lead to the same answer, so a repeated set-up counts as a
// success. A code outside the enum is dropped without a log line.
void AccountHelper::NotifyPaymentEvent(int code) {
    postToGame<LogicPayment>([code](LogicPayment& payment) {
        switch (code) {
        case kBillingReady:
        case kBillingReadyAlready: return payment.onPaymentInitSucResp();
        case kPurchaseFailed: return payment.onPurchaseFailedResp();
        case kItemListFailed: return payment.onPaymentGetItemsFailedResp();
        default: return;
        }
    });
}

void AccountHelper::NotifyPaymentSuccess() {
    postToGame<LogicPayment>([](LogicPayment& payment) { payment.onPurchaseSuccessResp(); });
}
