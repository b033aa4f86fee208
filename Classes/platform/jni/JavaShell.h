// The Java class GameJNI as native code sees it: its static methods, and texts on their way in and out.
#pragma once

#include <jni.h>

#include <string>
#include <string_view>

// In the order in which they are looked up.
enum class JavaMethod {
    openDialog,
    openURL,
    openMarket,
    currentTimeMillis,
    accountlogin,
    accountLoginAsGuest,
    invalidateLoginSession,
    getAccounts,
    bindWithGoogleAccount,
    loginWithGoogleAccount,
    loginWithFacebook,
    bindWithFacebook,
    getDeviceToken,
    setAccountLoginTime,
    makeTapjoyOffer,
    initPayment,
    getPaymentItems,
    purchaseItem,
    postURL,
    logEvent,
    inviteFriend,
    inviteFacebookFriend,
    linkOfferUrl,
    isTargetAppInstalled,
    sendMail,
};

// Keeps the VM and looks up the class and every method that is still missing. 1 when all are known, else 0.
extern "C" int AndroidInitMethod(JNIEnv* env);

void logBridge(std::string_view text);

// Standard UTF-8, which the VM's own "UTF" functions do not speak. A null string gives an empty text.
std::string toNative(JNIEnv* env, jstring text);

// One call of a static method, from any thread. Its local references go with it, and an exception that the method
// throws is printed and dropped.
class JavaCall {
public:
    explicit JavaCall(JavaMethod method);
    JavaCall(const JavaCall&) = delete;
    JavaCall& operator=(const JavaCall&) = delete;
    ~JavaCall();

    template <class... Args>
    void run(const Args&... args) {
        m_env->CallStaticVoidMethod(m_class, m_method, toJava(args)...);
    }

    template <class... Args>
    bool getBool(const Args&... args) {
        return m_env->CallStaticBooleanMethod(m_class, m_method, toJava(args)...) == JNI_TRUE;
    }

    double getDouble() { return m_env->CallStaticDoubleMethod(m_class, m_method); }
    std::string getText();

private:
    static jint toJava(int number) { return number; }
    jstring toJava(const std::string& text) const;

    JNIEnv* m_env;
    jclass m_class;
    jmethodID m_method;
};
