#include "engine/audio/detail/MixerLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace eng::detail {
namespace {

struct Opened {
    MixerLibrary api;
    std::string error;  // empty when the library is usable
};

Opened Open() {
    Opened o;
    SharedLibrary library("libSDL2_mixer-2.0.so.0");
    MixerLibrary& a = o.api;
    library.Bind(a.Init, "Mix_Init");
    library.Bind(a.Quit, "Mix_Quit");
    library.Bind(a.OpenAudio, "Mix_OpenAudio");
    library.Bind(a.CloseAudio, "Mix_CloseAudio");
    library.Bind(a.QuerySpec, "Mix_QuerySpec");
    library.Bind(a.AllocateChannels, "Mix_AllocateChannels");
    library.Bind(a.LoadWAV_RW, "Mix_LoadWAV_RW");
    library.Bind(a.FreeChunk, "Mix_FreeChunk");
    library.Bind(a.PlayChannel, "Mix_PlayChannel");
    library.Bind(a.HaltChannel, "Mix_HaltChannel");
    library.Bind(a.Pause, "Mix_Pause");
    library.Bind(a.Resume, "Mix_Resume");
    library.Bind(a.Volume, "Mix_Volume");
    library.Bind(a.Playing, "Mix_Playing");
    library.Bind(a.Paused, "Mix_Paused");
    if (!library.ok()) o.error = "the mixer is unusable: " + library.error();
    return o;
}

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string& why) {
    // Opened once and never destroyed: chunks may be freed during exit.
    static const Opened* const opened = new Opened(Open());
    if (!opened->error.empty()) {
        why = opened->error;
        return nullptr;
    }
    return &opened->api;
}

}  // namespace eng::detail
