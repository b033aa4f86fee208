// Runs libquelmarch.so in a real Java VM that checks every JNI call.
#include "app/AppDelegate.h"
#include "engine/core/FrameQueue.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicLogin/LoginLogicAccount.h"
#include "logic/logicPayment/LogicPayment.h"
#include "platform/PlatformConfig.h"
#include "platform/PlatformURL.h"
#include "platform/Shell.h"
#include "platform/jni/JavaShell.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace {

using testing::ElementsAre;

// Two, three and four bytes long; the last is where JNI's modified UTF-8 differs.
const std::string kOdd = "é世😀";

// One a process, which is why every test runs in a process of its own.
JNIEnv* startVm(const std::string& classPath) {
    // The options below only point into these strings, so the array has to live until the VM has
    // been created. The last one makes Java look for the native library in the working directory.
    std::string texts[] = {"-Xcheck:jni", "-Xrs", "-Djava.class.path=" + classPath, "-Djava.library.path=."};
    std::vector<JavaVMOption> options;
    for (std::string& text : texts) {
        options.push_back({text.data()});
    }
    // The field left out, ignoreUnrecognized, is zero, so an option that the VM does not know
    // makes its creation fail.
    JavaVMInitArgs arguments{JNI_VERSION_1_8, static_cast<jint>(options.size()), options.data()};
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    // On failure env stays null, which callers must check before they use it. The pointer is good
    // for this thread alone.
    EXPECT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &arguments), JNI_OK);
    return env;
}

// Drives the bridge from both ends: tests call the native functions and read back what the
// scripted Java class noted, or have that class call into the game. Answers from Java are queued,
// so they show in the game only after runPostedWork.
class BridgeTest : public testing::Test {
protected:
    void SetUp() override {
        m_env = startVm("tests/jni/scripted_shell.jar");
        ASSERT_NE(m_env, nullptr);
        m_shell = m_env->FindClass("ScriptedShell");
        ASSERT_NE(m_shell, nullptr);
        const bool started = m_env->CallStaticBooleanMethod(m_shell, m_env->GetStaticMethodID(m_shell, "start", "()Z"));
        // Checked before the result, which means nothing while an exception is pending.
        ASSERT_FALSE(m_env->ExceptionCheck());
        ASSERT_TRUE(started);
    }

    std::string takeCalls() {
        const jmethodID method = m_env->GetStaticMethodID(m_shell, "takeCalls", "()Ljava/lang/String;");
        const auto calls = static_cast<jstring>(m_env->CallStaticObjectMethod(m_shell, method));
        EXPECT_FALSE(m_env->ExceptionCheck());
        return toNative(m_env, calls);
    }

    // The game's modules, on a folder of its own.
    void launchGame() {
        // Both paths are set before the launch, so the modules start with the test's content and a
        // writable folder that starts out its own.
        engine::FileSystem::instance().setPackageRoot("content");
        engine::FileSystem::instance().setWritablePath(m_writable.path());
        ASSERT_TRUE(m_application.launch());
    }

    void signIn(const char* accountId) {
        const jmethodID method = m_env->GetStaticMethodID(m_shell, "signIn", "(Ljava/lang/String;)V");
        // NewStringUTF expects modified UTF-8. Plain ASCII reads the same in both encodings, so
        // ids can go in unconverted; other text could not.
        m_env->CallStaticVoidMethod(m_shell, method, m_env->NewStringUTF(accountId));
        EXPECT_FALSE(m_env->ExceptionCheck());
        // Delivers the queued answer, so callers can read the account as soon as this returns.
        engine::runPostedWork();
    }

    // Leaves the queue alone, unlike signIn, so that a test can look at the game before the
    // answers are delivered.
    void answerEverything() {
        m_env->CallStaticVoidMethod(m_shell, m_env->GetStaticMethodID(m_shell, "answerEverything", "()V"));
        EXPECT_FALSE(m_env->ExceptionCheck());
    }

private:
    JNIEnv* m_env = nullptr;
    jclass m_shell = nullptr;
    TempFolder m_writable;
    AppDelegate m_application;
};

// Needs no launched game, only the started shell. The expected text has one line per call in the
// order made, with the arguments in brackets, so a swapped, dropped or wrongly converted argument
// shows.
TEST_F(BridgeTest, EveryCallReachesJavaWithItsArguments) {
    // The market call takes no argument of its own; this name is what Java must receive from it.
    PlatformConfig::s_packageName = "org.example";
    // Starts with an entry to show that the accounts found are appended and the list is not
    // cleared.
    std::vector<std::string> accounts{"kept"};

    AndroidOpenDialogURL(kOdd);
    AndroidOpenURL("url");
    AndroidOpenMarket();
    // Too large for 32 bits yet well below 2^53, so a double holds it exactly and the comparison
    // can be strict.
    EXPECT_EQ(AndroidSystemCurrentTimeMillis(), 1234567890123.0);
    AndroidAccountlogin();
    AndroidAccoutloginAsGuest();
    AndroidAccountInvalidate();
    AndroidGetAccounts(accounts);
    AndroidBindAccount("bind");
    AndroidSwitchAccount("switch");
    AndroidFacebookLogin();
    AndroidBindFacebook();
    EXPECT_EQ(AndroidGetDeviceToken(), "token " + kOdd);
    AndroidAccountLogin(2, -5);
    AndroidMakeOffer();
    AndroidInitPayment();
    AndroidGetPaymentItems();
    AndroidPurchaseItem(7, 3, "42");
    AndroidPostURL(4);
    AndroidLogEvent("event");
    AndroidInviteFriend("a", "");
    AndroidInviteFacebookFriend("c", "d");
    AndroidSendMail();
    EXPECT_EQ(AndroidLinkOfferUrl(), "");
    // A JNIEnv belongs to one thread, so a call from a fresh thread cannot borrow the one the VM
    // was created with. Joining at once keeps this call last in the record.
    std::thread([] { EXPECT_TRUE(AndroidIsTargetAppInstalled(kOdd)); }).join();

    EXPECT_THAT(accounts, ElementsAre("kept", "first", kOdd));
    EXPECT_EQ(takeCalls(), R"(openDialog[é世😀]
openURL[url]
openMarket[org.example]
currentTimeMillis[]
accountlogin[]
accountLoginAsGuest[]
invalidateLoginSession[]
getAccounts[]
bindWithGoogleAccount[bind]
loginWithGoogleAccount[switch]
loginWithFacebook[]
bindWithFacebook[]
getDeviceToken[]
setAccountLoginTime[2, -5]
makeTapjoyOffer[]
initPayment[]
getPaymentItems[]
purchaseItem[7, 3, 42]
postURL[4]
logEvent[event]
inviteFriend[a, ]
inviteFacebookFriend[c, d]
sendMail[]
linkOfferUrl[]
isTargetAppInstalled[é世😀]
)");
}

TEST_F(BridgeTest, EveryAnswerReachesTheGameOnTheFrameLoop) {
    // Both values are there before the game is launched: they come with the start of the shell in
    // SetUp.
    EXPECT_EQ(PlatformConfig::s_version, "9.8.7");
    EXPECT_TRUE(PlatformConfig::s_mycard);

    launchGame();
    PlatformURL::kUrlNews = "news " + kOdd;

    using Account = LoginLogicAccount;
    Account* account = Account::getSingleton();
    std::vector<int> events;
    Subscriptions subscriptions;
    // Ids from two different senders go into one list, which is how their order against each other
    // can be checked.
    const auto record = [&](const EventArgs& event) { events.push_back(event.type); };
    for (const int id : {Account::kSignInRefused, Account::kSignedIn, Account::kAccountSwitched, Account::kBindFailed,
                         Account::kBindSucceeded}) {
        subscriptions.add(account, id, record);
    }
    subscriptions.add(GlobalEventSet::getSingleton(), GlobalEventSet::kNewsClosed, record);
    LogicPayment* payment = LogicPayment::getSingleton();
    // Counted apart from the list, so the test says nothing about when the purchase comes among
    // the other events.
    int purchases = 0;
    subscriptions.add(payment, LogicPayment::kPurchaseSucceeded, [&] { ++purchases; });

    // The calls have been made, but nothing may have changed yet: the game's state is to be
    // touched only from the frame loop.
    answerEverything();
    EXPECT_THAT(events, ElementsAre());
    EXPECT_THAT(payment->getRechargeItems(), testing::IsEmpty()) << "the store waits for the frame loop too";
    EXPECT_EQ(purchases, 0);
    engine::runPostedWork();

    EXPECT_THAT(events, ElementsAre(Account::kSignInRefused, Account::kSignedIn, Account::kAccountSwitched,
                                    Account::kAccountSwitched, Account::kBindFailed, Account::kBindSucceeded,
                                    GlobalEventSet::kNewsClosed));
    // The largest 64-bit value, which would not survive a detour through a signed integer or a
    // double.
    EXPECT_EQ(account->getAccountId(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(account->getAccessKey(), "key");
    EXPECT_EQ(account->getAccountName(), kOdd);
    EXPECT_EQ(account->getChannel(), Account::kFacebookChannel);
    EXPECT_THAT(payment->getRechargeItems(),
                ElementsAre(testing::FieldsAre(7, kOdd, "4.99", "USD", 300, 30, true, false)));
    EXPECT_EQ(purchases, 1);
}

TEST_F(BridgeTest, AnAccountIdIsAWholeDecimalNumberOrZero) {
    launchGame();
    constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
    // These are texts that a lenient parser such as strtoull would take: it reads 12 from "12abc",
    // skips the space before 7, wraps "-1" to the largest value and stops at that value for 2^64,
    // the third case.
    const std::pair<const char*, std::uint64_t> cases[] = {
        {"42", 42},
        {"18446744073709551615", kLargest},
        {"18446744073709551616", 0},
        {"12abc", 0},
        {"-1", 0},
        {" 7", 0},
        {"", 0},
        {"0x10", 0},
    };
    for (const auto& [text, id] : cases) {
        // Puts a known id in place first, so that an expected 0 must have been written by the
        // sign-in under test and is not left over from the case before.
        signIn("1");
        signIn(text);
        EXPECT_EQ(LoginLogicAccount::getSingleton()->getAccountId(), id) << '"' << text << '"';
    }
}

// Stands outside the fixture because it needs a different jar, whose shell class lacks a method,
// and a process can have only one VM.
TEST(PartialShellTest, AMissingMethodFailsTheStartAndWhatWasFoundIsKept) {
    JNIEnv* env = startVm("tests/jni/partial_shell.jar");
    ASSERT_NE(env, nullptr);
    std::vector<std::string> lines;
    // Set up before the first start, since the lines of both attempts are compared as one list.
    const engine::Subscription log =
        engine::observeLog([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    const jclass shell = env->FindClass("com/vornik/quelmarch/utils/GameJNI");
    ASSERT_NE(shell, nullptr);
    const jmethodID start = env->GetStaticMethodID(shell, "start", "()I");
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(env->CallStaticIntMethod(shell, start), 0);
        // A failed method lookup leaves a NoSuchMethodError pending; unless the native side clears
        // it, it would be thrown in Java on return and show up here.
        EXPECT_FALSE(env->ExceptionCheck()) << "the lookup's error is dropped";
    }

    using testing::EndsWith;
    // The second start looks up only what is still missing.
    EXPECT_THAT(lines, ElementsAre(EndsWith("GameJNI_nativeInitJVM!"), EndsWith(" midCurrentTimeMillis success!"),
                                   EndsWith(" postURL method init failed!"), EndsWith("GameJNI_nativeInitJVM!"),
                                   EndsWith(" postURL method init failed!")));
}

} // namespace
