/*
 * Fills a table of SDL_mixer functions from the shared library at run time, so that the rest of
 * the audio code calls the mixer through pointers.
 */
#include "engine/audio/detail/MixerLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace eng::detail {
namespace {

MixerLibrary Open(std::string& error) {
    MixerLibrary a;
    // The versioned runtime name, which is present without the development package.
    SharedLibrary library("libSDL2_mixer-2.0.so.0");
    // A new entry point needs both a member in the struct and a Bind here: without the Bind its
    // pointer stays null, and the compiler cannot check the name in the string.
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
    library.Bind(a.LoadMUS_RW, "Mix_LoadMUS_RW");
    library.Bind(a.FreeMusic, "Mix_FreeMusic");
    library.Bind(a.MusicDuration, "Mix_MusicDuration");
    library.Bind(a.PlayMusic, "Mix_PlayMusic");
    library.Bind(a.VolumeMusic, "Mix_VolumeMusic");
    library.Bind(a.PauseMusic, "Mix_PauseMusic");
    library.Bind(a.ResumeMusic, "Mix_ResumeMusic");
    library.Bind(a.HaltMusic, "Mix_HaltMusic");
    library.Bind(a.PlayingMusic, "Mix_PlayingMusic");
    library.Bind(a.PausedMusic, "Mix_PausedMusic");
    // One check after the last Bind covers the whole table, which is returned either way; `error`
    // marks it as unusable.
    if (!library.ok()) error = "the mixer is unusable: " + library.error();
    return a;
}

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string& why) {
    return OpenOnce<MixerLibrary, &Open>(why);
}

}  // namespace eng::detail
