/*
 * Drives SoundHelper with short silent WAV files and checks which source plays what, at which
 * volume and for how long. The second argument of PlaySound picks the route: 1 goes to the single
 * music source, while 2 and 3 go to a pool of effect channels that grows when none is free. The
 * player is reached through Ins(), so anything that must differ when it is built, such as a
 * removed template, has to be set up before the first call. The loader test plays the packaged
 * sounds, and the last test runs without a world.
 */
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ui/EffectLinks.h"
#include "game/ui/SoundHelper.h"
#include "tests/game/ui/EffectsFixture.h"

namespace {

class SoundHelperTest : public test::EffectsTest {
  protected:
    // The effects have different lengths so that they end one after another, and the music at 3 s
    // outlasts the frames these tests run.
    SoundHelperTest() {
        AddSound("bgm_main", 3);
        AddSound("bgm_single", 3);
        AddSound("click", 0.2f);
        AddSound("star", 0.5f);
        AddSound("wind", 0.8f);
    }
    SoundHelper& sound() { return *SoundHelper::Ins(); }
};

TEST_F(SoundHelperTest, MusicWithTheSameNameIsNotRestarted) {
    sound().PlaySound("bgm_main", 1, 1);
    RunFrames(2);
    eng::AudioSource* music = sound().BackSource();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop());
    // Stopping does not forget the name: the next request for bgm_main counts as already served
    // and the source stays silent.
    sound().StopBackSound();
    sound().PlaySound("bgm_main", 1, 1);
    RunFrames(1);
    EXPECT_FALSE(music->isPlaying()) << "the same music started again";
    sound().PlaySound("bgm_single", 1, 1);
    RunFrames(1);
    EXPECT_EQ(sound().BackSource(), music);
    EXPECT_EQ(music->clip()->name(), "bgm_single");
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(SoundHelperTest, MusicSwitchedOffKeepsTheEarlierClip) {
    sound().PlaySound("bgm_main", 1, 1);
    sound().SetBackSoundEnable(false);
    // A request made while music is off is dropped, not queued, so switching it on again brings
    // back bgm_main.
    sound().PlaySound("bgm_single", 1, 1);
    sound().SetBackSoundEnable(true);
    RunFrames(1);
    EXPECT_EQ(sound().BackSource()->clip()->name(), "bgm_main");
    EXPECT_TRUE(sound().BackSource()->isPlaying());
}

TEST_F(SoundHelperTest, EffectChannelsAreReusedOnceFree) {
    sound().PlaySound("click", 2, 1);
    sound().PlaySound("star", 2, 1);
    sound().PlaySound("wind", 2, 1);
    RunFrames(1);
    ASSERT_EQ(sound().OtherAudio().size(), 3u);
    for (const auto& c : sound().OtherAudio()) EXPECT_TRUE(c->isPlaying());
    // click ends first (0.2 s + 0.1 s): its channel is the first free one
    RunFor(0.4f);
    // After about 0.4 s click is past its 0.3 s, while star needs 0.5 + 0.1 = 0.6 s and still
    // holds its channel.
    EXPECT_FALSE(sound().OtherAudio()[0]->enabled());
    EXPECT_TRUE(sound().OtherAudio()[1]->enabled());
    // Channel 1 already holds the star clip, but it is busy; the choice goes by the first free
    // channel, not by the clip.
    sound().PlaySound("star", 2, 1);
    EXPECT_EQ(sound().OtherAudio().size(), 3u);
    EXPECT_EQ(sound().OtherAudio()[0]->clip()->name(), "star");
    // all busy again: the pool grows
    sound().PlaySound("click", 2, 1);
    EXPECT_EQ(sound().OtherAudio().size(), 4u);
}

TEST_F(SoundHelperTest, EffectSwitchAndVolumes) {
    sound().SetOtherSoundEnable(false);
    sound().PlaySound("click", 2, 1);
    EXPECT_TRUE(sound().OtherAudio().empty());
    // only type 2 is checked against the switch
    sound().PlaySound("click", 3, 1);
    ASSERT_EQ(sound().OtherAudio().size(), 1u);
    sound().SetOtherSoundEnable(true);
    sound().SetSoundValOther(0.4f);
    EXPECT_FLOAT_EQ(sound().OtherAudio()[0]->volume(), 0.4f);
    // A volume of 1 takes the stored setting, here 0.4. Another value is used as given: the 0.7
    // below stays 0.7 and is not scaled to 0.28.
    sound().PlaySound("star", 2, 1);
    EXPECT_FLOAT_EQ(sound().OtherAudio()[1]->volume(), 0.4f);
    sound().PlaySound("wind", 2, 0.7f);
    EXPECT_FLOAT_EQ(sound().OtherAudio()[2]->volume(), 0.7f);
    sound().PlaySound("bgm_main", 1, 1);
    sound().SetSoundValBack(0.25f);
    EXPECT_FLOAT_EQ(sound().BackSource()->volume(), 0.25f);
}

TEST_F(SoundHelperTest, GetSoundTime) {
    // The result is the clip's length plus the extra time: 0.5 + 0.2 = 0.7. A sound that cannot be
    // loaded counts as 1 s, which gives 1.2.
    EXPECT_NEAR(sound().GetSoundTime("star", 0.2f), 0.7f, 0.01f);
    EXPECT_FLOAT_EQ(sound().GetSoundTime("no_such_sound", 0.2f), 1.2f);
    EXPECT_TRUE(Logged("Assets/Vorella/Sound/no_such_sound.mp3", eng::LogLevel::Error));
    sound().SetOtherSoundEnable(false);
    // With effects off the same call returns 3.7 instead of 0.7, so code that waits for this time
    // waits longer.
    EXPECT_FLOAT_EQ(sound().GetSoundTime("star", 0.2f), 3.7f);
}

TEST_F(SoundHelperTest, AMissingSoundPlaysNothing) {
    sound().PlaySound("no_such_sound", 2, 1);
    // A failed load must not leave an empty channel in the pool.
    EXPECT_TRUE(sound().OtherAudio().empty());
    EXPECT_TRUE(Logged("Assets/Vorella/Sound/no_such_sound.mp3", eng::LogLevel::Error));
}

TEST_F(SoundHelperTest, AMissingTemplateStillGivesAPlayer) {
    // Removed before the first Ins(), so the player has to be built without its template; the
    // error is logged and effects still play.
    std::filesystem::remove(*assets->PathOf(SoundHelper::LoadPath));
    sound().PlaySound("click", 2, 1);
    RunFrames(1);
    EXPECT_TRUE(Logged(SoundHelper::LoadPath, eng::LogLevel::Error));
    ASSERT_EQ(sound().OtherAudio().size(), 1u);
    EXPECT_TRUE(sound().OtherAudio()[0]->isPlaying());
}

// Without an override the player and its sounds come through the loader, from the packaged data.
class SoundHelperLoaderTest : public test::EffectsTest {};

TEST_F(SoundHelperLoaderTest, PlaysTheShippedSounds) {
    // Cleared before the first Ins(), so that the player itself is loaded this way too.
    EffectLinks::Get().assets = nullptr;
    SoundHelper& sound = *SoundHelper::Ins();
    sound.PlaySound("click", 2, 1);
    RunFrames(1);
    ASSERT_EQ(sound.OtherAudio().size(), 1u);
    EXPECT_EQ(sound.OtherAudio()[0]->clip()->name(), "click");
    EXPECT_TRUE(sound.OtherAudio()[0]->isPlaying());
    const float wind = sound.GetSoundTime("wind", 0);
    EXPECT_GT(wind, 0.1f);
    // 1.0 is what a sound that failed to load would report with no extra time, so another value
    // shows that the real clip was measured.
    EXPECT_NE(wind, 1.0f);
}

TEST(SoundHelperNoWorld, InsIsNullWithoutAWorld) {
    // A world left over from another test would make the rest meaningless. The assert comes before
    // stderr is switched off, so leaving early cannot keep it off.
    ASSERT_EQ(eng::World::Current(), nullptr);
    eng::Log::SetStderr(false);
    eng::LogCapture log;
    EXPECT_EQ(SoundHelper::Ins(), nullptr);
    EXPECT_TRUE(log.Contains("SoundHelper: no world", eng::LogLevel::Error));
    eng::Log::SetStderr(true);
}

}  // namespace
