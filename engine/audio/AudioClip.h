#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"

struct Mix_Chunk;

namespace eng {

// Decoded audio, ready to play: samples in the output's format. Immutable; shared by every
// source that plays it. A clip whose asset is unloaded with destroy is killed: sources then
// treat it as missing (they still hold its samples, so nothing playing them is cut off).
class AudioClip final : public Object {
  public:
    struct Samples;

    AudioClip(std::string name, std::unique_ptr<Samples> samples, float length);
    ~AudioClip() override;

    // The asset name: the file name of its url without the extension ("click").
    const std::string& name() const { return name_; }
    // Seconds of audio.
    float length() const { return length_; }

    Mix_Chunk* chunk() const;

  private:
    std::string name_;
    std::unique_ptr<Samples> samples_;
    float length_;
};

// Decodes wav, ogg or mp3 bytes (the format is read from the bytes, not the url's extension).
// Null, with an error naming `url` and what is wrong, when the bytes are not audio it can
// decode. Any thread; opens the silent output when no output is open.
std::shared_ptr<AudioClip> DecodeAudioClip(std::string_view url,
                                           std::span<const std::uint8_t> bytes);

}  // namespace eng
