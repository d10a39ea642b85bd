#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

// Audio ready to play, immutable and shared by every source that plays it. A short clip is
// decoded whole to samples in the output's format; a long one (music) keeps its encoded bytes
// and is decoded while it plays, so a track of minutes takes the memory of its file, not of its
// samples. At most one streamed clip sounds at a time: starting another stops the first.
// A clip whose asset is unloaded with destroy is killed: sources then treat it as missing (they
// still hold its data, so nothing playing it is cut off).
class AudioClip final : public Object {
  public:
    struct Samples;

    AudioClip(std::string name, std::unique_ptr<Samples> samples, float length);
    ~AudioClip() override;

    // The asset name: the file name of its url without the extension ("click").
    const std::string& name() const { return name_; }
    // Seconds of audio.
    float length() const { return length_; }

    // The samples of a decoded clip; null for a streamed one.
    Mix_Chunk* chunk() const;
    // The stream of a streamed clip; null for a decoded one.
    Mix_Music* music() const;

  private:
    std::string name_;
    std::unique_ptr<Samples> samples_;
    float length_;
};

// Encoded files larger than this many bytes are streamed rather than decoded whole.
inline constexpr std::size_t kStreamedClipBytes = 256 * 1024;

// Decodes wav, ogg or mp3 bytes (the format is read from the bytes, not the url's extension);
// bytes over kStreamedClipBytes are kept and streamed.
// Null, with an error naming `url` and what is wrong, when the bytes are not audio it can
// decode. Any thread; opens the silent output when no output is open.
std::shared_ptr<AudioClip> DecodeAudioClip(std::string_view url,
                                           std::span<const std::uint8_t> bytes);

}  // namespace eng
