#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace eng {

// Plays one clip at a time on a voice of the open output. Settings made during a frame (clip,
// loop, volume) all apply to a Play of that frame: the sound starts at the end of the frame's
// updates. Disabling the source, or deactivating its node, stops it. Main thread.
class AudioSource : public Behaviour {
  public:
    AudioSource() = default;
    ~AudioSource() override;

    // Null when none is set or the clip has been destroyed.
    std::shared_ptr<AudioClip> clip() const;
    // A different clip stops the current sound.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return loop_; }
    // Applies from the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    // Clamped to [0, 1]; applies at once, also to the sound playing.
    void SetVolume(float volume);

    // Plays the clip from its start. A source that is disabled or on an inactive node cannot
    // play (a warning says so); without a clip nothing happens.
    void Play();
    // Pause holds the position; UnPause continues from it. Both do nothing in other states.
    void Pause();
    void UnPause();
    void Stop();
    // Playing: started (or about to start this frame), not paused and not at the clip's end.
    bool isPlaying() const;

  protected:
    void LateUpdate() override;
    void OnDisable() override;

  private:
    enum class State { Stopped, Playing, Paused };

    // The voice on the current output, opened on first use; -1 when there is no output.
    int Voice();
    bool HasVoice() const;

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    State state_ = State::Stopped;
    bool startPending_ = false;
    int voice_ = -1;
    std::uint64_t generation_ = 0;
};

}  // namespace eng
