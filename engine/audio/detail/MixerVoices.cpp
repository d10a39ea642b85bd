#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/Voices.h"
#include "engine/core/Log.h"

namespace eng::detail {
namespace {

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// One mixer channel per voice, so a voice's state is exactly its channel's; a streamed clip
// plays on the mixer's one music stream instead, owned by the voice that started it last.
class MixerVoices final : public Voices {
  public:
    int Open() override {
        for (std::size_t i = 0; i < used_.size(); ++i) {
            if (!used_[i]) {
                used_[i] = true;
                return static_cast<int>(i);
            }
        }
        used_.push_back(true);
        Mix_AllocateChannels(static_cast<int>(used_.size()));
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
            musicVoice_ = voice;
            Mix_VolumeMusic(MixerVolume(volume));
            played = Mix_PlayMusic(music, loop ? -1 : 0);
        } else {
            Mix_Volume(voice, MixerVolume(volume));
            played = Mix_PlayChannel(voice, clip.chunk(), loop ? -1 : 0);
        }
        if (played < 0) Log::Warning("audio: cannot play " + clip.name() + ": " + Mix_GetError());
    }
    void Pause(int voice) override {
        Mix_Pause(voice);
        if (voice == musicVoice_) Mix_PauseMusic();
    }
    void Resume(int voice) override {
        Mix_Resume(voice);
        if (voice == musicVoice_) Mix_ResumeMusic();
    }
    void Stop(int voice) override {
        Mix_HaltChannel(voice);
        if (voice != musicVoice_) return;
        Mix_HaltMusic();
        musicVoice_ = -1;
    }
    void SetVolume(int voice, float volume) override {
        Mix_Volume(voice, MixerVolume(volume));
        if (voice == musicVoice_) Mix_VolumeMusic(MixerVolume(volume));
    }
    bool Sounding(int voice) const override {
        if (voice == musicVoice_) return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
        return Mix_Playing(voice) != 0 && Mix_Paused(voice) == 0;
    }

  private:
    std::vector<bool> used_;
    int musicVoice_ = -1;
};

}  // namespace

std::unique_ptr<Voices> MakeMixerVoices() {
    Mix_AllocateChannels(0);
    return std::make_unique<MixerVoices>();
}

}  // namespace eng::detail
