#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

namespace bake {

// Sample rate of every baked sound: mono, 16-bit.
inline constexpr int kSampleRate = 22050;

// Synthesises one sound from its recipe (content/recipes/sounds.json) as the bytes of a WAV
// file. Kinds: "fx" (swept oscillator and noise layers, or a short arpeggio), "voice" (a
// babble of vowel-like syllables standing in for a spoken line), "music" (a loop of chords,
// bass, arpeggio and drums over `bars` bars). Throws std::runtime_error naming the sound for
// an unknown kind. The same recipe always gives the same bytes.
std::vector<std::uint8_t> Synthesize(const nlohmann::json& recipe);

// The WAV file (RIFF, PCM 16-bit mono at kSampleRate) of samples in -1..1 (clipped).
std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples);

}  // namespace bake
