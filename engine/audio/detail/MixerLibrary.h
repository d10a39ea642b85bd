#pragma once

#include <SDL_mixer.h>

#include <string>

namespace eng::detail {

// The mixer's entry points, opened when the first output opens rather than linked: a headless
// run opens its silent output only when something first plays or decodes a sound, so its start
// does not pay for loading the mixer and the codec and synthesiser libraries it brings along.
struct MixerLibrary {
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Paused) Paused = nullptr;
    decltype(&Mix_LoadMUS_RW) LoadMUS_RW = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&Mix_MusicDuration) MusicDuration = nullptr;
    decltype(&Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
    decltype(&Mix_PauseMusic) PauseMusic = nullptr;
    decltype(&Mix_ResumeMusic) ResumeMusic = nullptr;
    decltype(&Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;
    decltype(&Mix_PausedMusic) PausedMusic = nullptr;

    // The library, opened once by the first caller and kept for the life of the process; null
    // when it cannot be opened, with `why` set to a sentence that names the library. Any thread.
    static const MixerLibrary* Get(std::string& why);
};

}  // namespace eng::detail
