#pragma once

namespace eng {

enum class AudioOutput {
    None,
    Device,  // the system's sound device, through the mixer
    Silent,  // no sound; clips keep their real lengths and play out in unscaled game time
};

// The sample format clips are decoded to.
struct AudioFormat {
    int frequency = 0;      // frames per second
    int bytesPerFrame = 0;  // all channels of one frame
};

// The process's audio output. Open and Close on the main thread, before and after the scenes
// that play sound; sources pick up the output that is open when they start playing.
class Audio {
  public:
    // Opens `wanted` (closing any open output first). A device that cannot be opened falls back
    // to the silent output with a warning. Returns the output now open.
    static AudioOutput Open(AudioOutput wanted);
    static void Close();
    static AudioOutput Current();
    // Opens the silent output when none is open (decoding needs one); the decode format. Any
    // thread.
    static AudioFormat EnsureOpen();
};

}  // namespace eng
