/*
 * Plays generated files through Audio while SDL's dummy driver stands in for a sound card. The
 * fixture writes the files into a temporary package root, and the tests play them by name and then
 * ask what is still playing. SDL takes the driver name from the environment when the device opens,
 * so a test that wants another driver calls end first and changes the variable after that.
 */
#include "engine/audio/Audio.h"

#include "engine/io/FileSystem.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace engine {
namespace {

using namespace std::string_literals;

// Half a minute of silence: 8-bit mono at 8 kHz.
std::string silentWave() {
    // The s suffix keeps the zero bytes in the header, where a plain C string would stop at the
    // first. The sizes in the header fit kSamples, so both must change together. 262,144 samples
    // at 8,000 a second last 32.8 seconds, so no sound runs out during a test.
    constexpr std::size_t kSamples = 0x40000;
    return "RIFF\x24\0\x04\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x40\x1f\0\0\x01\0\x08\0data\0\0\x04\0"s +
           std::string(kSamples, '\x80');
}

class AudioTest : public testing::Test {
protected:
    AudioTest() {
        // The 1 overwrites a driver name that an earlier test in the same process has left behind.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        FileSystem::instance().setPackageRoot(m_folder.path());
        m_folder.write("theme.mp3", silentWave());
        m_folder.write("hit.ogg", silentWave());
        // The file exists but holds nothing beyond the Ogg signature, so it is the decoding that
        // fails.
        m_folder.write("broken.ogg", "OggS");
    }

    TempFolder m_folder;
    Audio m_audio;
};

TEST_F(AudioTest, MusicPlaysPausesAndSurvivesTheEndOfTheDevice) {
    m_audio.playMusic("theme.mp3", true);
    EXPECT_TRUE(m_audio.isMusicPlaying());
    m_audio.pauseMusic();
    EXPECT_FALSE(m_audio.isMusicPlaying());
    m_audio.resumeMusic();
    EXPECT_TRUE(m_audio.isMusicPlaying());

    m_audio.end();
    m_audio.end();
    EXPECT_FALSE(m_audio.isMusicPlaying());
    m_audio.playMusic("theme.mp3", false);
    EXPECT_TRUE(m_audio.isMusicPlaying());
    // A file that cannot be found still replaces the music that was playing.
    m_audio.playMusic("missing.mp3", true);
    EXPECT_FALSE(m_audio.isMusicPlaying());
}

TEST_F(AudioTest, AnOldIdDoesNotReachTheEffectThatTookItsChannel) {
    const auto old = m_audio.playEffect("hit.ogg");
    m_audio.stopEffect(old);
    const auto current = m_audio.playEffect("hit.ogg");
    // The id is stale by now. If ids were bare channel numbers, this would silence the current
    // effect.
    m_audio.stopEffect(old);
    EXPECT_TRUE(m_audio.isEffectPlaying(current));
    m_audio.unloadEffect("hit.ogg");
    EXPECT_FALSE(m_audio.isEffectPlaying(current));
}

TEST_F(AudioTest, InACrowdTheOldestEffectThatDoesNotLoopMakesWay) {
    const auto rain = m_audio.playEffect("hit.ogg", true);
    const auto first = m_audio.playEffect("hit.ogg");
    auto last = first;
    // With rain and first this makes 102 effects at once, which the test takes to be more than
    // there are channels.
    for (int i = 0; i < 100; ++i)
        last = m_audio.playEffect("hit.ogg");
    EXPECT_TRUE(m_audio.isEffectPlaying(rain));
    EXPECT_FALSE(m_audio.isEffectPlaying(first));
    EXPECT_TRUE(m_audio.isEffectPlaying(last));
}

TEST_F(AudioTest, ABrokenFileOrNoDeviceMeansSilence) {
    std::vector<std::string> asked;
    const Subscription plays =
        m_audio.observePlays([&](Audio::Kind, const std::string& path) { asked.push_back(path); });
    EXPECT_FALSE(m_audio.isEffectPlaying(m_audio.playEffect("broken.ogg")));

    m_audio.end();
    setenv("SDL_AUDIODRIVER", "none", 1);
    m_audio.playMusic("theme.mp3", true);
    EXPECT_FALSE(m_audio.isMusicPlaying());
    // Without a device the caller still gets a real id, and the observer still hears of the
    // request.
    EXPECT_NE(m_audio.playEffect("hit.ogg"), Audio::kNoEffect);
    EXPECT_THAT(asked, testing::ElementsAre("broken.ogg", "theme.mp3", "hit.ogg"));
}

// Where there is no sound card, only the log says so: ALSA's own complaints stay off the error stream.
TEST_F(AudioTest, WithoutASoundCardTheErrorStreamStaysQuiet) {
    m_audio.end();
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("ALSA_CARD", "99", 1); // a card that no machine has, so that a real one is not opened
    testing::internal::CaptureStderr();
    m_audio.playMusic("theme.mp3", true);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::Not(testing::HasSubstr("ALSA lib")));
    unsetenv("ALSA_CARD");
}

} // namespace
} // namespace engine
