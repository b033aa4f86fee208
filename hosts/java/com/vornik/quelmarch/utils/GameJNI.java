package com.vornik.quelmarch.utils;

/**
 * The least Java shell that libquelmarch.so runs with: the methods that the library calls, each handed to one
 * {@link Services} object, and the native methods through which a shell answers.
 */
public final class GameJNI {
    /** What a real shell does with its sign-in, store and web SDKs. */
    public interface Services {
        Object call(String method, Object... arguments);
    }

    private static Services services;

    private GameJNI() {}

    /** Loads the library and tells it of this class. False when a method that it needs is missing. */
    public static boolean start(Services shell, String version, boolean myCard) {
        services = shell;
        System.loadLibrary("quelmarch");
        if (nativeInitJVM() == 0) {
            return false;
        }
        nativeInitVersionName(version);
        nativeInitMycard(myCard);
        return true;
    }

    private static native int nativeInitJVM();
    private static native void nativeInitVersionName(String version);
    private static native void nativeInitMycard(boolean on);

    public static native void nativeLoginOK(String id, String key, boolean bound, String name, int channel);
    public static native void nativeLoginFailed(int code);
    public static native void nativeGoogleLoginOK(String id, String key, String name, boolean bound);
    public static native void nativeFacebookLoginOK(String id, String key, String name, boolean bound);
    public static native void nativeBindGoogleAccount(String name, boolean ok, boolean alreadyBound);
    public static native void nativeBindFacebookAccount(boolean ok, boolean alreadyBound);
    /** Only from inside getAccounts, once for each account. */
    public static native void nativeGetGoogleAccount(String name);
    public static native void nativePaymentItem(
            int id, String storeText, String priceText, String currency, int amount, int bonus, int kind, boolean last);
    public static native void nativePaymentEvent(int code);
    public static native void nativePaymentSuccess();
    public static native void nativeDialogClose(String url);

    static void openDialog(String url) {
        services.call("openDialog", url);
    }

    static void openURL(String url) {
        services.call("openURL", url);
    }

    static void openMarket(String packageName) {
        services.call("openMarket", packageName);
    }

    static void postURL(int page) {
        services.call("postURL", page);
    }

    static void sendMail() {
        services.call("sendMail");
    }

    static void inviteFriend(String title, String message) {
        services.call("inviteFriend", title, message);
    }

    static void inviteFacebookFriend(String title, String message) {
        services.call("inviteFacebookFriend", title, message);
    }

    static void logEvent(String name) {
        services.call("logEvent", name);
    }

    static void accountlogin() {
        services.call("accountlogin");
    }

    static void accountLoginAsGuest() {
        services.call("accountLoginAsGuest");
    }

    static void invalidateLoginSession() {
        services.call("invalidateLoginSession");
    }

    static void setAccountLoginTime(int roleCount, int accountCreationTime) {
        services.call("setAccountLoginTime", roleCount, accountCreationTime);
    }

    static void getAccounts() {
        services.call("getAccounts");
    }

    static void bindWithGoogleAccount(String name) {
        services.call("bindWithGoogleAccount", name);
    }

    static void loginWithGoogleAccount(String name) {
        services.call("loginWithGoogleAccount", name);
    }

    static void loginWithFacebook() {
        services.call("loginWithFacebook");
    }

    static void bindWithFacebook() {
        services.call("bindWithFacebook");
    }

    static void initPayment() {
        services.call("initPayment");
    }

    static void getPaymentItems() {
        services.call("getPaymentItems");
    }

    static void purchaseItem(int item, int serverGroup, String roleId) {
        services.call("purchaseItem", item, serverGroup, roleId);
    }

    static void makeTapjoyOffer() {
        services.call("makeTapjoyOffer");
    }

    static double currentTimeMillis() {
        return (Double) services.call("currentTimeMillis");
    }

    static String getDeviceToken() {
        return (String) services.call("getDeviceToken");
    }

    static String linkOfferUrl() {
        return (String) services.call("linkOfferUrl");
    }

    static boolean isTargetAppInstalled(String packageName) {
        return (Boolean) services.call("isTargetAppInstalled", packageName);
    }
}
