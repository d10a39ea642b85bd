#pragma once

#include <cstdint>
#include <memory>

namespace eng {
class AudioClip;
}

namespace eng::detail {

// The playing slots of an output. Each audio source owns one voice while it has played
// something. Main thread.
class Voices {
  public:
    virtual ~Voices() = default;

    virtual int Open() = 0;
    virtual void Close(int voice) = 0;
    virtual void Start(int voice, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // Started, not paused and not yet at its end.
    virtual bool Sounding(int voice) const = 0;
};

std::unique_ptr<Voices> MakeSilentVoices();
std::unique_ptr<Voices> MakeMixerVoices();

// The voices of the open output (null when none is open); `generation` changes whenever the
// output does, so a source can tell its voice belonged to a closed output.
struct VoiceSet {
    Voices* voices;
    std::uint64_t generation;
};
VoiceSet CurrentVoices();
// The same, opening the silent output when none is open.
VoiceSet EnsureVoices();

}  // namespace eng::detail
