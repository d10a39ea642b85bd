/*
 * Turns encoded audio bytes into a clip, in one of two forms chosen by size: a chunk of decoded
 * samples, or a music stream over a private copy of the bytes. Decoding first makes sure an output
 * is open, because the mixer converts samples to that output's format. Every failure is logged
 * with the url and gives null, and whatever was allocated by then is freed by its owner.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <climits>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/detail/MixerLibrary.h"
#include "engine/core/Log.h"

namespace eng {

// A finished clip has exactly one of chunk and music set, and that tells a voice how to play it.
struct AudioClip::Samples {
    Mix_Chunk* chunk = nullptr;
    // A streamed clip: the stream reads `encoded`, which therefore outlives it.
    std::vector<std::uint8_t> encoded;
    Mix_Music* music = nullptr;
    // This body runs before the members are destroyed, so the stream is freed while `encoded`
    // still exists.
    ~Samples() {
        // Freeing halts whatever still plays it. A chunk or a stream exists only over the mixer.
        std::string why;
        const detail::MixerLibrary* mix = detail::MixerLibrary::Get(why);
        if (chunk) mix->FreeChunk(chunk);
        if (music) mix->FreeMusic(music);
    }
};

AudioClip::AudioClip(std::string name, std::unique_ptr<Samples> samples, float length)
    : name_(std::move(name)), samples_(std::move(samples)), length_(length) {}

// Defined here because destroying the unique_ptr needs the complete Samples type, which the header
// only declares.
AudioClip::~AudioClip() = default;

Mix_Chunk* AudioClip::chunk() const {
    return samples_ ? samples_->chunk : nullptr;
}

Mix_Music* AudioClip::music() const {
    return samples_ ? samples_->music : nullptr;
}

namespace {

// "sfx/click.ogg" gives "click" and "a/b.c.wav" gives "b.c". A name whose only dot comes first,
// such as ".wav", is kept whole.
std::string AssetName(std::string_view url) {
    const auto slash = url.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? url : url.substr(slash + 1);
    const auto dot = file.find_last_of('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot));
}

std::shared_ptr<AudioClip> Fail(std::string_view url, const std::string& why) {
    Log::Error("audio clip " + std::string(url) + ": " + why);
    return nullptr;
}

}  // namespace

std::shared_ptr<AudioClip> DecodeAudioClip(std::string_view url,
                                           std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return Fail(url, "no data");
    // SDL takes the size as an int, so a larger one would not survive the casts below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Fail(url, "too large");
    const AudioFormat format = Audio::EnsureOpen();
    if (format.frequency <= 0 || format.bytesPerFrame <= 0) return Fail(url, "no audio output");

    // The limit is 262144 bytes, and a file of exactly that size is still decoded whole.
    if (bytes.size() > kStreamedClipBytes) {
        auto samples = std::make_unique<AudioClip::Samples>();
        // The caller's span need only last for this call, while the stream goes on reading during
        // playback.
        samples->encoded.assign(bytes.begin(), bytes.end());
        SDL_RWops* rw =
            SDL_RWFromConstMem(samples->encoded.data(), static_cast<int>(samples->encoded.size()));
        if (!rw) return Fail(url, SDL_GetError());
        // An open output is open over the mixer.
        std::string why;
        const detail::MixerLibrary* mix = detail::MixerLibrary::Get(why);
        // The 1 hands `rw` to the mixer, which closes it, so it is not freed here.
        samples->music = mix->LoadMUS_RW(rw, 1);
        if (!samples->music) return Fail(url, std::string("cannot decode: ") + SDL_GetError());
        const double length = mix->MusicDuration(samples->music);
        // The mixer reports an unknown duration as a negative number, so this rejects that as well
        // as an empty track.
        if (length <= 0) return Fail(url, "no samples");
        return std::make_shared<AudioClip>(AssetName(url), std::move(samples),
                                           static_cast<float>(length));
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return Fail(url, SDL_GetError());
    // An open output is open over the mixer.
    std::string why;
    Mix_Chunk* chunk = detail::MixerLibrary::Get(why)->LoadWAV_RW(rw, 1);
    if (!chunk) return Fail(url, std::string("cannot decode: ") + SDL_GetError());
    // Owned before the length check, so that the early return below frees the chunk.
    auto samples = std::make_unique<AudioClip::Samples>();
    samples->chunk = chunk;
    if (chunk->alen == 0) return Fail(url, "no samples");
    // At 44100 frames per second and 4 bytes per frame, 88200 bytes last 88200 / 176400 = 0.5
    // seconds.
    const float length = static_cast<float>(static_cast<double>(chunk->alen) /
                                            (format.frequency * format.bytesPerFrame));
    return std::make_shared<AudioClip>(AssetName(url), std::move(samples), length);
}

}  // namespace eng
