// Web pages leave the game for the user's browser: the desktop's own opener, and the pages that the game sends there.
#include "hosts/desktop/Browser.h"

#include "app/ModuleID.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/net/HttpClient.h"
#include "hosts/desktop/Shell.h"
#include "platform/PlatformConfig.h"
#include "platform/PlatformURL.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldTest.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace desktop {
namespace {

using testing::AnyOf;
using testing::Contains;
using testing::HasSubstr;
using testing::StartsWith;

// An upper limit, not a delay: the waits end as soon as what they wait for has happened.
constexpr auto kPatience = std::chrono::seconds(20);

// The settings window's buttons.
enum SettingsButton { kForum = 41, kTerms = 42, kPrivacy = 43, kFeedback = 44, kWriteToUs = 45, kInvite = 63 };

// The desktop's opener, in front of one on the search path that writes down the address it is given.
class SystemBrowserTest : public testing::Test {
protected:
    // The search path belongs to the whole process, so later tests would inherit the changed one.
    // The members are still alive in this body, so `searchPath` can be read.
    ~SystemBrowserTest() override { setenv("PATH", searchPath.c_str(), 1); }

    // The script appends its first argument and a line break, which is why the expected texts
    // below end in one. Appending keeps a line for each call, so an unwanted second opening would
    // show up.
    void installOpener() { installOpener(fmt::format("printf '%s\\n' \"$1\" >> '{}'", folder.path("opened"))); }

    // Puts an executable xdg-open in a folder ahead of the old search path, so it is found before
    // one installed on the machine, while other commands stay in reach.
    void installOpener(std::string_view script) {
        const std::string opener = folder.write("bin/xdg-open", fmt::format("#!/bin/sh\n{}\n", script));
        // Without the execute permission the script could not be started as a program.
        chmod(opener.c_str(), 0755);
        setenv("PATH", (folder.path("bin") + ":" + searchPath).c_str(), 1);
    }

    // Turns the callback into a return value. The callback must come exactly once, because a
    // promise accepts one value. After a time-out the test is marked as failed, but get() still
    // blocks until the answer arrives, so `result` outlives the callback's use of it.
    bool open(const std::string& url) {
        std::promise<bool> result;
        openInSystemBrowser(url, [&](bool opened) { result.set_value(opened); });
        auto answer = result.get_future();
        EXPECT_EQ(answer.wait_for(kPatience), std::future_status::ready);
        return answer.get();
    }

    // The opener runs on after the call has returned.
    std::string opened() const {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        std::optional<std::string> url;
        // Polls until the file can be read. If that never happens within the patience, the result
        // is an empty text.
        while (!(url = engine::readFile(folder.path("opened"))) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return url.value_or("");
    }

    std::vector<std::string> warnings() {
        // Returns a copy made under the lock, so a line logged meanwhile from another thread
        // cannot disturb the caller's loop.
        const std::lock_guard lock(logged);
        return lines;
    }

    // Taken when the fixture is built, before a test changes the variable; the destructor puts
    // this value back.
    const std::string searchPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    TempFolder folder;
    std::mutex logged;
    std::vector<std::string> lines;
    // Declared last, so it is built after the mutex and the list that its callback uses, and
    // destroyed before them.
    engine::Subscription log = engine::observeLog([this](engine::LogLevel level, std::string_view line) {
        const std::lock_guard lock(logged);
        if (level == engine::LogLevel::Warning)
            lines.emplace_back(line);
    });
};

TEST_F(SystemBrowserTest, TheOpenerIsHandedTheWholeAddress) {
    installOpener();
    EXPECT_TRUE(open("http://127.0.0.1:8080/project/news/?signed_key=secret&s_id=1"));
    EXPECT_EQ(opened(), "http://127.0.0.1:8080/project/news/?signed_key=secret&s_id=1\n");
    EXPECT_TRUE(warnings().empty());
}

TEST_F(SystemBrowserTest, WithoutAnOpenerTheLogSaysSoWithoutTheQuery) {
    // The search path holds nothing but a folder into which no opener was installed, so an
    // xdg-open on the machine is not found either.
    setenv("PATH", folder.path("bin").c_str(), 1);
    EXPECT_FALSE(open("https://example.org/forum/?signed_key=secret"));
    EXPECT_THAT(warnings(), Contains(HasSubstr("no browser could open https://example.org/forum/: xdg-open is not")));
    EXPECT_THAT(warnings(), Not(Contains(HasSubstr("secret"))));
}

// As xdg-open does where no browser is installed: it names each one that it tried, and the whole address.
TEST_F(SystemBrowserTest, AnOpenersComplaintReachesTheLogWithoutTheQuery) {
    installOpener("for browser in www-browser firefox; do echo \"$0: 882: $browser: not found\" >&2; done\n"
                  "echo \"xdg-open: no method available for opening '$1'\" >&2\n"
                  "exit 3");
    // Captures what reaches the test's own error stream, so that an opener writing straight to it,
    // past the log, would be noticed.
    testing::internal::CaptureStderr();
    const bool opened = open("http://127.0.0.1:8080/project/news/?signed_key=secret&s_id=1&char_id=7&sig=f00d");
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(opened);
    EXPECT_THAT(warnings(),
                Contains(HasSubstr("no browser could open http://127.0.0.1:8080/project/news/: xdg-open: "
                                   "no method available for opening 'http://127.0.0.1:8080/project/news/'")));
    // Goes through all the warnings, since the secret could stand in another line than the one
    // matched above.
    for (const std::string& line : warnings())
        EXPECT_THAT(line, Not(AnyOf(HasSubstr("secret"), HasSubstr("f00d"))));
    EXPECT_THAT(output, Not(AnyOf(HasSubstr("secret"), HasSubstr("not found"))));
}

TEST_F(SystemBrowserTest, OnlyWebAddressesAreOpened) {
    installOpener();
    // A local file, a text that reads as an option, a script and an empty address: the first three
    // would mean something other than a web page to a program that received them.
    for (const char* url : {"file:///etc/passwd", "--help", "javascript:alert(1)", ""}) {
        EXPECT_FALSE(open(url)) << url;
    }
    EXPECT_TRUE(open("https://example.org/"));
    // The comparison is exact, so a refused address that had been written down as well would fail
    // it.
    EXPECT_EQ(opened(), "https://example.org/\n") << "only the web page reached the opener";
}

TEST_F(SystemBrowserTest, AMailGoesToOnePlainAddressWithItsSubjectEncoded) {
    // The space becomes %20 and the ampersand %26; left as it is, the ampersand would end the
    // subject and begin another field.
    EXPECT_EQ(mailAddress("support@quelmarch.example", "Quelmarch 2.3.6 & more"),
              "mailto:support@quelmarch.example?subject=Quelmarch%202.3.6%20%26%20more");
    // These lack a side of the address, add a header field or a second recipient, or hold a space,
    // a line break or a second @. The answer to all of them is an empty text, which open() refuses
    // in turn.
    for (const char* to : {"", "@example.org", "support@", "a@b?bcc=c@d", "a@b,c@d", "a b@c", "a@b\nBcc:c", "a@b@c"}) {
        EXPECT_EQ(mailAddress(to, "x"), "") << to;
    }

    installOpener();
    for (const char* url : {"mailto:a@b?subject=x&bcc=c@d", "mailto:a@b,c@d", "mailto:a@b?body=x", "mailto:"}) {
        EXPECT_FALSE(open(url)) << url;
    }
    EXPECT_TRUE(open(mailAddress("support@quelmarch.example", "Hello")));
    EXPECT_EQ(opened(), "mailto:support@quelmarch.example?subject=Hello\n");
}

// The game's pages, in a browser that writes them down, and what the development server answers at each.
class WebPagesTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Replaces the real browser for the length of a test. The callback holds `this`, so
        // TearDown has to remove it before the fixture is gone, as the shell is shared and lives
        // on.
        Shell::instance().setBrowser([this](const std::string& url) { pages.push_back(url); });
    }
    void TearDown() override {
        Shell::instance().setBrowser({});
        WorldTest::TearDown();
    }

    std::string webHost() const { return PlatformURL::getDeployment().webHost; }

    std::string fetch(const std::string& url) {
        std::string body;
        bool done = false;
        // The callback writes to locals of fetch, which stay alive because the function waits for
        // `done`. A failed request yields "failed", which contains no heading and so fails the
        // caller's match.
        engine::HttpClient::instance().send({.url = url, .onCompleted = [&](const engine::HttpResponse& response) {
                                                 body = response.succeeded ? response.body : "failed";
                                                 done = true;
                                             }});
        waitUntil([&] { return done; });
        return body;
    }

    std::vector<std::string> pages;
};

TEST_F(WebPagesTest, TheSettingsPagesOpenInTheBrowserAndTheServerShowsEach) {
    enterTown(veteran());
    open(MODULE_SYSCFG);
    const struct {
        int button;
        const char* path;
        const char* title;
    } cases[] = {
        {kForum, "/forum/", "Forum"},
        {kTerms, "/member/agreement.php", "Terms of service"},
        {kPrivacy, "/about/privacy_policy.php", "Privacy policy"},
        {kFeedback, "/support/feedback", "Feedback"},
    };
    for (const auto& page : cases) {
        tap(page.button);
        // Checked first because back() on an empty list is undefined. The list grows with the
        // taps, so its last entry belongs to the button just tapped.
        ASSERT_FALSE(pages.empty()) << page.path;
        EXPECT_EQ(pages.back(), webHost() + page.path);
        EXPECT_THAT(fetch(pages.back()), HasSubstr(fmt::format("<h1>{}</h1>", page.title))) << page.path;
    }
}

TEST_F(WebPagesTest, WritingToUsOpensAMailAndAnInvitationGoesOnTheClipboard) {
    enterTown(veteran());
    open(MODULE_SYSCFG);
    tap(kWriteToUs);
    ASSERT_FALSE(pages.empty());
    // The version is appended without encoding, which fits as long as it has only characters that
    // a URL keeps, such as digits and dots.
    EXPECT_EQ(pages.back(), "mailto:" + PlatformURL::getDeployment().supportMail + "?subject=Quelmarch%20" +
                                PlatformConfig::s_version);

    // Emptied first, so text left over from before cannot satisfy the check.
    SDL_SetClipboardText("");
    tap(kInvite);
    // SDL hands over a copy that the caller must release with SDL_free, which the pointer does at
    // the end of the test.
    const std::unique_ptr<char, decltype(&SDL_free)> clipboard(SDL_GetClipboardText(), SDL_free);
    EXPECT_STREQ(clipboard.get(), "Join me in Quelmarch\nThe marches need another hero. Come and fight at my side!");
    EXPECT_THAT(toasts(), Contains(HasSubstr("The invitation is on the clipboard")));
}

TEST_F(WebPagesTest, TheNewsOfTheFirstTownOpensWithItsSignedAddress) {
    allowPopUps();
    enterTown(veteran());
    // No button is tapped for the news, so the test waits for the first page to arrive by itself.
    waitUntil([&] { return !pages.empty(); });
    EXPECT_EQ(pages.front(), PlatformURL::getNewsUrl());
    EXPECT_THAT(pages.front(), StartsWith(PlatformURL::getDeployment().newsHost + "/project/news/?game_id="));
    EXPECT_THAT(pages.front(), HasSubstr("&sig="));
    EXPECT_THAT(fetch(pages.front()), HasSubstr("<h1>News of the realm</h1>"));
}

} // namespace
} // namespace desktop
