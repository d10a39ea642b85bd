/*
 * Holds the process-wide audio output: its kind, the sample format clips are decoded to and the
 * voices sources play on. Entry points take one mutex and then use the Locked helpers, which
 * expect it to be held. Opening goes from the mixer library to SDL's audio subsystem, the mixer's
 * device and the voices, and closing takes these down in reverse, except that the library stays
 * loaded. A generation number lets a source notice that its voice belonged to an output that is
 * gone.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>

#include <memory>
#include <mutex>

#include "engine/audio/detail/MixerLibrary.h"
#include "engine/audio/detail/Voices.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

struct State {
    std::mutex mutex;
    AudioOutput output = AudioOutput::None;
    AudioFormat format;
    std::unique_ptr<detail::Voices> voices;
    // Raised by each successful open and each close of an open output: the first open gives 1, and
    // reopening gives 3.
    std::uint64_t generation = 0;
};

State& TheState() {
    static State state;
    return state;
}

bool OpenMixer(AudioOutput output, AudioFormat& format) {
    std::string why;
    const detail::MixerLibrary* mix = detail::MixerLibrary::Get(why);
    if (!mix) {
        // Stored as SDL's error so that OpenLocked can report every failure through SDL_GetError.
        SDL_SetError("%s", why.c_str());
        return false;
    }
    // The silent output still decodes through the mixer, on SDL's device that plays nothing.
    if (output == AudioOutput::Silent) {
        // Must come before the subsystem starts, which is when SDL picks its driver. The override
        // priority also beats a driver named in the environment.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    } else {
        // Drops the override an earlier silent output may have left behind.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    mix->Init(MIX_INIT_OGG | MIX_INIT_MP3);
    // SDL's silent device thread sleeps a buffer's length at a time and closing waits for it:
    // a small buffer there keeps a short headless run from waiting ~0.1 s on its way out.
    const int chunk = output == AudioOutput::Silent ? 256 : 2048;
    if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, chunk) != 0) {
        // Undone completely, so that the silent fallback can start the subsystem again with
        // another driver.
        mix->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int frequency = 0;
    int channels = 0;
    Uint16 sampleFormat = 0;
    // The device may not have granted exactly what was asked for, so the real format is read back.
    mix->QuerySpec(&frequency, &sampleFormat, &channels);
    format.frequency = frequency;
    // Two channels of 16-bit samples give 2 * (16 / 8) = 4 bytes.
    format.bytesPerFrame = channels * static_cast<int>(SDL_AUDIO_BITSIZE(sampleFormat) / 8);
    return true;
}

void CloseLocked(State& s) {
    if (s.output == AudioOutput::None) return;
    s.voices.reset();
    // An output is only ever open over the mixer.
    std::string why;
    const detail::MixerLibrary* mix = detail::MixerLibrary::Get(why);
    mix->CloseAudio();
    mix->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.output = AudioOutput::None;
    s.format = {};
    ++s.generation;
}

AudioOutput OpenLocked(State& s, AudioOutput wanted) {
    CloseLocked(s);
    if (wanted == AudioOutput::None) return AudioOutput::None;
    if (wanted == AudioOutput::Device && !OpenMixer(AudioOutput::Device, s.format)) {
        Log::Warning(std::string("audio: no sound device (") + SDL_GetError() +
                     "), playing silently");
        // Sends a failed device into the next test, which tries the silent output.
        wanted = AudioOutput::Silent;
    }
    if (wanted == AudioOutput::Silent && !OpenMixer(AudioOutput::Silent, s.format)) {
        Log::Error(std::string("audio: cannot start the silent output: ") + SDL_GetError());
        // The output stays None and the format all zero, as CloseLocked left them; DecodeAudioClip
        // recognises the failure by that format.
        return AudioOutput::None;
    }
    s.output = wanted;
    s.voices =
        wanted == AudioOutput::Device ? detail::MakeMixerVoices() : detail::MakeSilentVoices();
    ++s.generation;
    return wanted;
}

}  // namespace

AudioOutput Audio::Open(AudioOutput wanted) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return OpenLocked(s, wanted);
}

void Audio::Close() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    CloseLocked(s);
}

AudioOutput Audio::Current() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.output;
}

AudioFormat Audio::EnsureOpen() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // Goes to OpenLocked rather than Open, which would lock the same non-recursive mutex again.
    if (s.output == AudioOutput::None) OpenLocked(s, AudioOutput::Silent);
    return s.format;
}

namespace detail {

VoiceSet CurrentVoices() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // The pointer is used after the lock is released, so it holds only until the next Open or
    // Close.
    return {s.voices.get(), s.generation};
}

VoiceSet EnsureVoices() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    if (s.output == AudioOutput::None) OpenLocked(s, AudioOutput::Silent);
    return {s.voices.get(), s.generation};
}

}  // namespace detail
}  // namespace eng
