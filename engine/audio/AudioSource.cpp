/*
 * Turns play requests into sound on a voice of the open output. Play only marks a start as
 * pending, and LateUpdate performs it with the settings of that moment. The voice number is kept
 * with the generation of its output and is used only while the two still match, so closing or
 * reopening the output silently drops it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/detail/Voices.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace eng {

AudioSource::~AudioSource() {
    // After a reopen the same number could belong to another source, so only a voice of the
    // current output is closed.
    if (HasVoice()) detail::CurrentVoices().voices->Close(voice_);
}

std::shared_ptr<AudioClip> AudioSource::clip() const {
    return clip_ && clip_->IsAlive() ? clip_ : nullptr;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (HasVoice()) detail::CurrentVoices().voices->SetVolume(voice_, volume_);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source on '" + node().name() + "'");
        return;
    }
    if (!clip()) return;
    // Cuts the old sound off now instead of letting it run until LateUpdate.
    if (HasVoice()) detail::CurrentVoices().voices->Stop(voice_);
    state_ = State::Playing;
    startPending_ = true;
}

void AudioSource::Pause() {
    if (state_ != State::Playing) return;
    state_ = State::Paused;
    // A pending start has no sound to pause yet: LateUpdate skips it while paused, and UnPause
    // lets it go ahead.
    if (!startPending_ && HasVoice()) detail::CurrentVoices().voices->Pause(voice_);
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    if (!startPending_ && HasVoice()) detail::CurrentVoices().voices->Resume(voice_);
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    startPending_ = false;
    if (HasVoice()) detail::CurrentVoices().voices->Stop(voice_);
}

bool AudioSource::isPlaying() const {
    if (state_ != State::Playing) return false;
    if (startPending_) return true;
    // state_ stays Playing when a clip runs out, so the voice has to be asked whether it still
    // sounds.
    return HasVoice() && detail::CurrentVoices().voices->Sounding(voice_);
}

void AudioSource::LateUpdate() {
    if (!startPending_ || state_ != State::Playing) return;
    startPending_ = false;
    // Asked again because the clip may have been destroyed since Play.
    const auto c = clip();
    const int voice = c ? Voice() : -1;
    if (voice < 0) {
        state_ = State::Stopped;
        return;
    }
    detail::CurrentVoices().voices->Start(voice, *c, loop_, volume_);
}

void AudioSource::OnDisable() {
    Stop();
}

int AudioSource::Voice() {
    // A voice from an earlier output is not closed, as it went away with that output; a new one is
    // opened instead.
    if (HasVoice()) return voice_;
    const detail::VoiceSet set = detail::EnsureVoices();
    if (!set.voices) return -1;
    voice_ = set.voices->Open();
    generation_ = set.generation;
    return voice_;
}

bool AudioSource::HasVoice() const {
    if (voice_ < 0) return false;
    const detail::VoiceSet set = detail::CurrentVoices();
    return set.voices && set.generation == generation_;
}

}  // namespace eng
