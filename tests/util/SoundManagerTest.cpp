#include "util/SoundManager.h"

#include "tests/support/GameTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr int kCountSound = 65; // may be played every 0.6 s

class SoundManagerTest : public GameTest {
protected:
    SoundManager& m_sound = *SoundManager::instance();
};

TEST_F(SoundManagerTest, AnEffectWaitsForItsReplayInterval) {
    launch();
    for (int frame = 0; frame < 100; ++frame) {
        m_sound.playEffectByID(kCountSound);
        step();
    }
    EXPECT_THAT(sounds(), testing::AllOf(testing::SizeIs(4), testing::Each("sound/effect/count.ogg")));
    EXPECT_EQ(m_sound.playEffectByID(987654), 0);
}

TEST_F(SoundManagerTest, LevelZeroIsSilentAndStartsNoTimer) {
    launch();
    show(R"(<View id="1" width="50" height="50" sound="click:sound/effect/click.ogg"/>)").onTap(1, [] {});
    m_sound.setLevels(0, 0);
    tap(1);
    m_sound.playEffectByID(kCountSound);
    m_sound.playBgMusicByID(2, true);
    EXPECT_THAT(sounds(), IsEmpty());

    m_sound.setLevels(1, 1);
    m_sound.playEffectByID(kCountSound);
    tap(1);
    EXPECT_THAT(sounds(), ElementsAre("sound/effect/count.ogg", "sound/effect/click.ogg"));
    m_sound.setBgMusicVolume(1);
    EXPECT_EQ(m_sound.getBgMusicVolume(), 0.5f);
}

TEST_F(SoundManagerTest, AMapPlaysItsMusicOrStopsWhatIsPlaying) {
    addContent("csv/cfg_scrn.csv", "1,11,0,1,0,0,0,0,0,0\n2,12,0,1,0,0,0,0,0,0\n");
    addContent("csv/res_scene.csv", "11,0,0,0,0,0,0,0,0,0,0,0,2,0,0,0\n12,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n");
    launch();
    m_sound.playBgMusicByMapId(1, true);
    m_sound.playBgMusicByMapId(3, true);
    EXPECT_THAT(sounds(), ElementsAre("sound/music/town.mp3"));
    EXPECT_TRUE(m_sound.isBgMusicPlaying());
    m_sound.playBgMusicByMapId(2, true);
    EXPECT_FALSE(m_sound.isBgMusicPlaying());
}

} // namespace
