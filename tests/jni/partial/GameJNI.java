package com.vornik.quelmarch.utils;

/** A shell that lacks postURL, the nineteenth of the methods that the library looks up, and does nothing else. */
final class GameJNI {
    private GameJNI() {}

    static int start() {
        System.loadLibrary("quelmarch");
        return nativeInitJVM();
    }

    private static native int nativeInitJVM();

    static void openDialog(String url) {}
    static void openURL(String url) {}
    static void openMarket(String packageName) {}
    static double currentTimeMillis() { return 0; }
    static void accountlogin() {}
    static void accountLoginAsGuest() {}
    static void invalidateLoginSession() {}
    static void getAccounts() {}
    static void bindWithGoogleAccount(String name) {}
    static void loginWithGoogleAccount(String name) {}
    static void loginWithFacebook() {}
    static void bindWithFacebook() {}
    static String getDeviceToken() { return ""; }
    static void setAccountLoginTime(int roleCount, int accountCreationTime) {}
    static void makeTapjoyOffer() {}
    static void initPayment() {}
    static void getPaymentItems() {}
    static void purchaseItem(int item, int group, String roleId) {}
}
