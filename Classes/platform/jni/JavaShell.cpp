/*
 * Links native code to the shell's Java class. AndroidInitMethod stores the VM, the class and the
 * method IDs, and each JavaCall then reads them to make one call inside its own frame of local
 * references. Initialization has to succeed before the first JavaCall, whose constructor relies on
 * the stored values.
 */
#include "platform/jni/JavaShell.h"

#include "engine/core/Log.h"

#include <array>
#include <cstddef>

namespace {

constexpr const char* kShellClass = "com/vornik/quelmarch/utils/GameJNI";
// The room asked for in each frame. Converting one text argument makes four references, so the two
// texts of inviteFriend need eight.
constexpr jint kLocalReferences = 16;

struct Signature {
    const char* name;
    const char* types;
};

// In the order of JavaMethod.
constexpr std::array kSignatures = std::to_array<Signature>({
    {"openDialog", "(Ljava/lang/String;)V"},
    {"openURL", "(Ljava/lang/String;)V"},
    {"openMarket", "(Ljava/lang/String;)V"},
    {"currentTimeMillis", "()D"},
    {"accountlogin", "()V"},
    {"accountLoginAsGuest", "()V"},
    {"invalidateLoginSession", "()V"},
    {"getAccounts", "()V"},
    {"bindWithGoogleAccount", "(Ljava/lang/String;)V"},
    {"loginWithGoogleAccount", "(Ljava/lang/String;)V"},
    {"loginWithFacebook", "()V"},
    {"bindWithFacebook", "()V"},
    {"getDeviceToken", "()Ljava/lang/String;"},
    {"setAccountLoginTime", "(II)V"},
    {"makeTapjoyOffer", "()V"},
    {"initPayment", "()V"},
    {"getPaymentItems", "()V"},
    {"purchaseItem", "(IILjava/lang/String;)V"},
    {"postURL", "(I)V"},
    {"logEvent", "(Ljava/lang/String;)V"},
    {"inviteFriend", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {"inviteFacebookFriend", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {"linkOfferUrl", "()Ljava/lang/String;"},
    {"isTargetAppInstalled", "(Ljava/lang/String;)Z"},
    {"sendMail", "()V"},
});
// Catches a missing or surplus row, but not two rows in the wrong order. A method added after
// sendMail has to take its place here.
static_assert(kSignatures.size() == static_cast<std::size_t>(JavaMethod::sendMail) + 1);

// Set at start-up and kept until the process ends.
JavaVM* vm = nullptr;
// A global reference, because the local one from FindClass ends when the native method returns.
jclass shellClass = nullptr;
std::array<jmethodID, kSignatures.size()> methods{};

// Few JNI functions may be called while an exception is pending, so it is cleared before work goes
// on.
bool dropException(JNIEnv* env) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

JNIEnv* currentEnvironment() {
    void* env = nullptr;
    // Fails on a thread that the VM does not know yet, which is then attached.
    if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) {
        vm->AttachCurrentThread(&env, nullptr);
    }
    return static_cast<JNIEnv*>(env);
}

bool findShellClass(JNIEnv* env) {
    // FindClass uses the class loader of the Java method that called in. On a thread attached from
    // native code it would not see the app's classes, so the lookup belongs to start-up.
    if (const jclass found = env->FindClass(kShellClass); !dropException(env)) {
        shellClass = static_cast<jclass>(env->NewGlobalRef(found));
    }
    return shellClass != nullptr;
}

} // namespace

int AndroidInitMethod(JNIEnv* env) {
    env->GetJavaVM(&vm);
    if (!shellClass && !findShellClass(env)) {
        logBridge("GameJNI init failed!");
        return 0;
    }
    for (std::size_t i = 0; i < methods.size(); ++i) {
        // A repeated call after a failure looks up only what is still missing.
        if (methods[i]) {
            continue;
        }
        methods[i] = env->GetStaticMethodID(shellClass, kSignatures[i].name, kSignatures[i].types);
        if (dropException(env)) {
            logBridge(std::string(kSignatures[i].name) + " method init failed!");
            return 0;
        }
        if (static_cast<JavaMethod>(i) == JavaMethod::currentTimeMillis) {
            logBridge("midCurrentTimeMillis success!");
        }
    }
    return 1;
}

void logBridge(std::string_view text) {
    engine::logInfo("JNI_MSG: {}", text);
}

std::string toNative(JNIEnv* env, jstring text) {
    if (!text) {
        return {};
    }
    env->PushLocalFrame(kLocalReferences);
    // An emoji takes four bytes this way, but six in the VM's modified UTF-8.
    const jmethodID getBytes = env->GetMethodID(env->GetObjectClass(text), "getBytes", "(Ljava/lang/String;)[B");
    const auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(text, getBytes, env->NewStringUTF("UTF-8")));
    std::string result;
    // After an exception `bytes` is not usable, so the text stays empty.
    if (!dropException(env)) {
        const jsize size = env->GetArrayLength(bytes);
        result.resize(static_cast<std::size_t>(size));
        env->GetByteArrayRegion(bytes, 0, size, reinterpret_cast<jbyte*>(result.data()));
    }
    env->PopLocalFrame(nullptr);
    return result;
}

JavaCall::JavaCall(JavaMethod method)
    : m_env(currentEnvironment()), m_class(shellClass), m_method(methods[static_cast<std::size_t>(method)]) {
    // Opened before run converts its arguments, so that their references fall inside this frame.
    m_env->PushLocalFrame(kLocalReferences);
}

JavaCall::~JavaCall() {
    dropException(m_env);
    m_env->PopLocalFrame(nullptr);
}

std::string JavaCall::getText() {
    const auto text = static_cast<jstring>(m_env->CallStaticObjectMethod(m_class, m_method));
    return dropException(m_env) ? std::string() : toNative(m_env, text);
}

// The returned reference belongs to the frame of this JavaCall and ends with it.
jstring JavaCall::toJava(const std::string& text) const {
    const auto size = static_cast<jsize>(text.size());
    const jbyteArray bytes = m_env->NewByteArray(size);
    m_env->SetByteArrayRegion(bytes, 0, size, reinterpret_cast<const jbyte*>(text.data()));
    const jclass string = m_env->FindClass("java/lang/String");
    const jmethodID decode = m_env->GetMethodID(string, "<init>", "([BLjava/lang/String;)V");
    return static_cast<jstring>(m_env->NewObject(string, decode, bytes, m_env->NewStringUTF("UTF-8")));
}
