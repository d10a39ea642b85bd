/*
 * Plays voices through SDL_mixer. A voice number is also a channel number, and the channel count
 * grows with the voices in use at once. Streamed clips share the mixer's single music stream, so
 * musicVoice_ records which voice owns it, and each operation on a voice touches the stream only
 * for that owner.
 */
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/MixerLibrary.h"
#include "engine/audio/detail/Voices.h"
#include "engine/core/Log.h"

namespace eng::detail {
namespace {

// The device output is open over the mixer.
const MixerLibrary& Mix() {
    // The reason is dropped because these voices are made only after the library has opened.
    std::string unused;
    return *MixerLibrary::Get(unused);
}

int MixerVolume(float volume) {
    // Scales to the mixer's 0 to 128, so 0.5 gives 64. The clamp matters because the mixer takes a
    // negative volume as a query and changes nothing.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// One mixer channel per voice, so a voice's state is exactly its channel's; a streamed clip
// plays on the mixer's one music stream instead, owned by the voice that started it last.
class MixerVoices final : public Voices {
  public:
    int Open() override {
        // Reuses the lowest free number, so closed voices do not make the channel count grow.
        for (std::size_t i = 0; i < used_.size(); ++i) {
            if (!used_[i]) {
                used_[i] = true;
                return static_cast<int>(i);
            }
        }
        used_.push_back(true);
        // Raising the count leaves the channels already playing untouched.
        Mix().AllocateChannels(static_cast<int>(used_.size()));
        return static_cast<int>(used_.size() - 1);
    }
    void Close(int voice) override {
        Stop(voice);
        used_[static_cast<std::size_t>(voice)] = false;
    }
    void Start(int voice, const AudioClip& clip, bool loop, float volume) override {
        Stop(voice);
        int played = 0;
        if (Mix_Music* music = clip.music()) {
            // Takes the stream from any earlier owner. That voice's channel was halted when its
            // music started, so Sounding now reports false for it.
            musicVoice_ = voice;
            Mix().VolumeMusic(MixerVolume(volume));
            // -1 repeats without end, and 0 plays once.
            played = Mix().PlayMusic(music, loop ? -1 : 0);
        } else {
            Mix().Volume(voice, MixerVolume(volume));
            played = Mix().PlayChannel(voice, clip.chunk(), loop ? -1 : 0);
        }
        if (played < 0) Log::Warning("audio: cannot play " + clip.name() + ": " + SDL_GetError());
    }
    void Pause(int voice) override {
        Mix().Pause(voice);
        if (voice == musicVoice_) Mix().PauseMusic();
    }
    void Resume(int voice) override {
        Mix().Resume(voice);
        if (voice == musicVoice_) Mix().ResumeMusic();
    }
    void Stop(int voice) override {
        Mix().HaltChannel(voice);
        // Stopping any other voice must not cut off the music.
        if (voice != musicVoice_) return;
        Mix().HaltMusic();
        musicVoice_ = -1;
    }
    void SetVolume(int voice, float volume) override {
        Mix().Volume(voice, MixerVolume(volume));
        if (voice == musicVoice_) Mix().VolumeMusic(MixerVolume(volume));
    }
    bool Sounding(int voice) const override {
        if (voice == musicVoice_) return Mix().PlayingMusic() != 0 && Mix().PausedMusic() == 0;
        // The mixer still counts a paused channel as playing, hence the second test.
        return Mix().Playing(voice) != 0 && Mix().Paused(voice) == 0;
    }

  private:
    std::vector<bool> used_;
    int musicVoice_ = -1;
};

}  // namespace

std::unique_ptr<Voices> MakeMixerVoices() {
    // Drops the channels the mixer creates when it opens, so that the count matches the empty
    // used_.
    Mix().AllocateChannels(0);
    return std::make_unique<MixerVoices>();
}

}  // namespace eng::detail
