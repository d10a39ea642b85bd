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
    std::string unused;
    return *MixerLibrary::Get(unused);
}

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// One mixer channel per voice, so a voice's state is exactly its channel's.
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
        Mix().AllocateChannels(static_cast<int>(used_.size()));
        return static_cast<int>(used_.size() - 1);
    }
    void Close(int voice) override {
        Mix().HaltChannel(voice);
        used_[static_cast<std::size_t>(voice)] = false;
    }
    void Start(int voice, const AudioClip& clip, bool loop, float volume) override {
        Mix().Volume(voice, MixerVolume(volume));
        if (Mix().PlayChannel(voice, clip.chunk(), loop ? -1 : 0) < 0) {
            Log::Warning("audio: cannot play " + clip.name() + ": " + SDL_GetError());
        }
    }
    void Pause(int voice) override { Mix().Pause(voice); }
    void Resume(int voice) override { Mix().Resume(voice); }
    void Stop(int voice) override { Mix().HaltChannel(voice); }
    void SetVolume(int voice, float volume) override { Mix().Volume(voice, MixerVolume(volume)); }
    bool Sounding(int voice) const override {
        return Mix().Playing(voice) != 0 && Mix().Paused(voice) == 0;
    }

  private:
    std::vector<bool> used_;
};

}  // namespace

std::unique_ptr<Voices> MakeMixerVoices() {
    Mix().AllocateChannels(0);
    return std::make_unique<MixerVoices>();
}

}  // namespace eng::detail
