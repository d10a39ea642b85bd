/*
 * Plays generated WAV sounds through audio sources and checks when they count as playing. The
 * fixture opens the silent output, where clips run out in game time as the tests advance frames.
 * Two tests switch to the mixer on SDL's dummy driver, where real time counts, and switch back
 * before they end. The last test takes a clip through the asset factory and lets a template create
 * the sources that use it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/assets/AssetFactory.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/Wav.h"
#include "tests/support/WorldFixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using test::Wav;

class AudioTest : public test::WorldTest {
  protected:
    // Runs before every test, so each starts on the silent output whatever the one before it
    // opened.
    AudioTest() { eng::Audio::Open(eng::AudioOutput::Silent); }

    // The url ends in .mp3 while the bytes are WAV, so decoding has to go by the content.
    std::shared_ptr<eng::AudioClip> Clip(double seconds) {
        return eng::DecodeAudioClip("Assets/Sound/tone.mp3", Wav(22050, 1, 16, seconds));
    }
    eng::AudioSource& Source(std::shared_ptr<eng::AudioClip> clip) {
        auto& s = world().CreateNode("channel").AddComponent<eng::AudioSource>();
        s.SetClip(std::move(clip));
        return s;
    }
};

TEST_F(AudioTest, DecodesWavWhateverTheExtensionWithItsRealLength) {
    // Rates, channels and sample sizes vary because a mix-up of them would change the length. The
    // 8000 Hz mono case has 800 one-byte samples; read as 16-bit it would last 0.05 s instead of
    // 0.1 s, far outside the tolerance.
    const struct {
        int rate, channels, bits;
        double seconds;
    } cases[] = {{22050, 1, 16, 0.5}, {44100, 2, 16, 1.25}, {8000, 1, 8, 0.1}, {48000, 2, 16, 2}};
    for (const auto& c : cases) {
        auto clip = eng::DecodeAudioClip("Assets/Vorella/Sound/click.mp3",
                                         Wav(c.rate, c.channels, c.bits, c.seconds));
        ASSERT_TRUE(clip) << c.rate;
        EXPECT_EQ(clip->name(), "click");
        EXPECT_NEAR(clip->length(), c.seconds, 0.002) << c.rate << " Hz";
    }
}

TEST_F(AudioTest, BadBytesAreALoggedErrorNamingTheUrl) {
    const Bytes wav = Wav(22050, 1, 16, 0.5);
    // No bytes at all, zeros, a WAV cut after 20 bytes, a RIFF header that claims a huge size with
    // nothing behind it, and a run of one repeated value.
    const Bytes cases[] = {
        {},
        Bytes(64, 0),
        Bytes(wav.begin(), wav.begin() + 20),
        Bytes{'R', 'I', 'F', 'F', 0xFF, 0xFF, 0xFF, 0xFF, 'W', 'A', 'V', 'E'},
        Bytes(200, 0xA5),
    };
    for (const Bytes& bytes : cases) {
        log().Clear();
        EXPECT_FALSE(eng::DecodeAudioClip("Assets/Sound/bad.mp3", bytes)) << bytes.size();
        EXPECT_TRUE(Logged("audio clip Assets/Sound/bad.mp3: ", eng::LogLevel::Error));
    }
}

TEST_F(AudioTest, ASourcePlaysOutInGameTime) {
    auto& s = Source(Clip(0.5));
    RunFrames(1);
    s.Play();
    EXPECT_TRUE(s.isPlaying()) << "playing from the call on";
    // 0.45 s stays short of the 0.5 s clip, and the next 0.1 s brings the total to 0.55 s, past
    // its end.
    RunFor(0.45f);
    EXPECT_TRUE(s.isPlaying());
    RunFor(0.1f);
    EXPECT_FALSE(s.isPlaying()) << "ended with the clip";

    // Playing again starts from the beginning. 0.2 s before the pause and 0.25 s after it make
    // 0.45 s, so the sound still runs, and another 0.1 s ends it. Had the paused second counted,
    // it would have been over long before.
    s.Play();
    RunFor(0.2f);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    RunFor(1.0f);
    s.UnPause();
    EXPECT_TRUE(s.isPlaying());
    RunFor(0.25f);
    EXPECT_TRUE(s.isPlaying()) << "the pause held the position";
    RunFor(0.1f);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, SettingsOfThePlayingFrameApplyAndStoppingEndsIt) {
    auto& s = Source(Clip(0.3));
    RunFrames(1);
    s.Play();
    s.SetLoop(true);  // after Play, as the music channel does
    // Two seconds are more than six times the 0.3 s clip, so only looping can keep it playing.
    RunFor(2);
    EXPECT_TRUE(s.isPlaying()) << "loops";
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    s.UnPause();
    EXPECT_FALSE(s.isPlaying()) << "UnPause only continues a paused sound";

    s.Play();
    // Disabling ends the sound, and a later Play on the disabled source is refused with a warning
    // instead of being kept for when it is enabled again.
    s.SetEnabled(false);
    EXPECT_FALSE(s.isPlaying()) << "disabling stops it";
    s.Play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(Logged("Can not play a disabled audio source", eng::LogLevel::Warning));

    s.SetEnabled(true);
    s.Play();
    // The new clip has the same length, so it is the change of clip itself that stops the sound.
    s.SetClip(Clip(0.3));
    EXPECT_FALSE(s.isPlaying()) << "another clip stops the sound";
}

TEST_F(AudioTest, ADestroyedClipNoLongerPlays) {
    auto clip = Clip(1);
    auto& s = Source(clip);
    RunFrames(1);
    // The test still holds a pointer to the clip, so the object exists; the source must treat it
    // as gone because it was killed.
    clip->Kill();
    EXPECT_EQ(s.clip(), nullptr);
    s.Play();
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, SourcesOnTheMixerFollowTheirChannels) {
    // The mixer backend on SDL's device that plays nothing, in real time.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The driver variable has to be set before this call, as SDL reads it when audio opens. Open
    // returns the output it really got, and the rest of the test only makes sense on the device.
    ASSERT_EQ(eng::Audio::Open(eng::AudioOutput::Device), eng::AudioOutput::Device);
    auto& a = Source(Clip(0.2));
    auto& b = Source(Clip(5));
    RunFrames(1);
    a.Play();
    b.Play();
    b.SetVolume(0.5f);
    RunFrames(1);
    EXPECT_TRUE(a.isPlaying());
    b.Pause();
    EXPECT_FALSE(b.isPlaying());
    // The mixer plays on its own clock, so the test waits in real time, and no frames run
    // meanwhile. The deadline turns a sound that never ends into a failed check rather than a
    // hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (a.isPlaying() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(a.isPlaying()) << "its channel ran out";
    b.UnPause();
    EXPECT_TRUE(b.isPlaying());
    // Opened while b still plays, to check that a source lets go of a sound whose output has
    // closed.
    eng::Audio::Open(eng::AudioOutput::Silent);
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(b.isPlaying()) << "a voice of a closed output is silent";
}

// Music is streamed from its encoded bytes rather than decoded whole; the mixer has one music
// stream, so the streamed clip started last is the one that sounds.
TEST_F(AudioTest, LongClipsAreStreamedAndShareTheMixersMusicStream) {
    auto shortClip = Clip(0.5);
    auto song = eng::DecodeAudioClip("Assets/Sound/song.mp3", Wav(44100, 2, 16, 3));
    auto other = eng::DecodeAudioClip("Assets/Sound/other.mp3", Wav(44100, 2, 16, 2));
    ASSERT_TRUE(shortClip && song && other);
    // A clip holds either a decoded chunk or a music stream, not both: 0.5 s is decoded whole, 3 s
    // is streamed.
    EXPECT_NE(shortClip->chunk(), nullptr);
    EXPECT_EQ(shortClip->music(), nullptr);
    EXPECT_EQ(song->chunk(), nullptr);
    ASSERT_NE(song->music(), nullptr);
    EXPECT_NEAR(song->length(), 3, 0.002);

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(eng::Audio::Open(eng::AudioOutput::Device), eng::AudioOutput::Device);
    auto& music = Source(song);
    auto& effect = Source(shortClip);
    auto& next = Source(other);
    RunFrames(1);
    music.Play();
    effect.Play();
    RunFrames(1);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(effect.isPlaying()) << "an effect plays beside the music";
    music.Pause();
    EXPECT_FALSE(music.isPlaying());
    music.UnPause();
    EXPECT_TRUE(music.isPlaying());
    // Nobody stops `music` here; starting another streamed clip must be enough for it to report
    // that it no longer plays.
    next.Play();
    RunFrames(1);
    EXPECT_TRUE(next.isPlaying());
    EXPECT_FALSE(music.isPlaying()) << "the later stream took the music over";
    next.Stop();
    EXPECT_FALSE(next.isPlaying());
    eng::Audio::Open(eng::AudioOutput::Silent);
    unsetenv("SDL_AUDIODRIVER");
}

// The audio module's registrations: clips decode through the asset factory and templates can
// carry an AudioSource that plays the clip they name.
class AudioRegistrationTest : public AudioTest {
  protected:
    // Knows a single url and answers null for others, whatever kind is asked for, which gives the
    // template below one clip that resolves and one that does not.
    struct OneClip : eng::AssetLookup {
        std::shared_ptr<eng::Object> clip;
        std::shared_ptr<eng::Object> Load(std::string_view url, eng::AssetKind) const override {
            return url == "Assets/Sound/tone.mp3" ? clip : nullptr;
        }
    };
};

TEST_F(AudioRegistrationTest, ClipsDecodeAndTemplatesPlayThem) {
    eng::RegisterAudioAssets(eng::AssetFactory::Instance());
    eng::RegisterAudioComponents(eng::ComponentRegistry::Instance());
    const Bytes wav = Wav(22050, 1, 16, 0.5);
    OneClip lookup;
    // The lookup is passed in while its clip is still empty; storing the result there is what lets
    // the template find the clip later.
    lookup.clip = eng::AssetFactory::Instance().Decode(eng::AssetKind::AudioClip,
                                                       "Assets/Sound/tone.mp3", wav, lookup);
    auto clip = std::dynamic_pointer_cast<eng::AudioClip>(lookup.clip);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.5, 0.01);

    // The second source has two faults, a clip that cannot be found and a "loop" that is text.
    // Both must be logged, and the source must still be created.
    const std::string json = R"({"name": "music", "components": [
        {"type": "AudioSource", "clip": "Assets/Sound/tone.mp3", "loop": true, "volume": 0.5},
        {"type": "AudioSource", "clip": "Assets/Sound/missing.mp3", "loop": "yes"}]})";
    auto tmpl = eng::Template::Parse(
        "Assets/Templates/Music.json",
        std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()));
    ASSERT_TRUE(tmpl);
    eng::Node& node = tmpl->Instantiate(world().Root(), lookup);
    const auto sources = node.GetComponents<eng::AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    // The source holds the very clip that the lookup returned, not another decode of the same
    // bytes.
    EXPECT_EQ(sources[0]->clip(), clip);
    EXPECT_TRUE(sources[0]->loop());
    EXPECT_FLOAT_EQ(sources[0]->volume(), 0.5f);
    EXPECT_TRUE(Logged("'clip' names no audio clip", eng::LogLevel::Error));
    EXPECT_TRUE(Logged("'loop' must be true or false", eng::LogLevel::Error));
}

}  // namespace
