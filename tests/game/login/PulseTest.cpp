// While logged in, the game keeps its clock in step with the server's and checks that the server still answers.
#include "devserver/core/Accounts.h"
#include "net/messages/LoginMessages.h"
#include "tests/support/GameTest.h"
#include "util/CommonTexts.h"
#include "util/TimeUtil.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr int kServerSilentText = 60059;

class PulseTest : public GameTest {
protected:
    template <class Msg>
    std::size_t received() {
        return server().log().received<Msg>().size();
    }

    // Game seconds until the server has received one more of these.
    template <class Msg>
    float secondsUntilNext(float timeout = 40) {
        const std::size_t before = received<Msg>();
        float seconds = 0;
        while (received<Msg>() == before && seconds < timeout) {
            step();
            seconds += kFrameSeconds;
        }
        return seconds;
    }

    std::size_t silenceToasts() const { return std::ranges::count(toasts(), clientText(kServerSilentText)); }
};

TEST_F(PulseTest, TheClockIsSyncedAtLoginAndThenEveryHalfMinute) {
    startAs(devserver::kVeteranAccount);
    waitUntil([&] { return !server().log().sent<MSG_USER_LOGIN_R>().empty(); });
    EXPECT_NEAR(secondsUntilNext<MSG_TIME_SYNC>(), 0.5f, 0.1f);
    EXPECT_NEAR(secondsUntilNext<MSG_TIME_SYNC>(), 30, 0.1f);

    const std::int64_t before = TimeUtil::getServerSeconds();
    server().clock().setSeconds(server().clock().seconds() + 3600);
    secondsUntilNext<MSG_TIME_SYNC>();
    step(3);
    EXPECT_NEAR(TimeUtil::getServerSeconds() - before, 3600 + 30, 2);
}

TEST_F(PulseTest, ASilentServerIsToastedUntilItsLateEchoAndThenPulsesGoOn) {
    enterTown(veteran());
    EXPECT_LE(secondsUntilNext<MSG_PULSE>(), 30.1f);
    EXPECT_NEAR(secondsUntilNext<MSG_PULSE>(), 30, 0.1f);

    server().router().withhold<MSG_PULSE>();
    secondsUntilNext<MSG_PULSE>();
    const std::size_t pulses = received<MSG_PULSE>();
    forgetToastsAndSounds();
    stepSeconds(9.9f);
    EXPECT_EQ(silenceToasts(), 0u);
    stepSeconds(0.2f);
    EXPECT_EQ(silenceToasts(), 1u);
    stepSeconds(12);
    EXPECT_EQ(silenceToasts(), 3u) << "then every six seconds";
    EXPECT_EQ(received<MSG_PULSE>(), pulses) << "no pulse while one is unanswered";

    server().router().restore<MSG_PULSE>();
    step(3);
    forgetToastsAndSounds();
    EXPECT_LE(secondsUntilNext<MSG_PULSE>(), 30.1f);
    EXPECT_EQ(silenceToasts(), 0u);
}

} // namespace
