#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {

class SharedLibrary;

// The SDL_mixer functions the game calls, from the library opened on first use.
struct MixerLibrary {
  decltype(&Mix_Init) Init;
  decltype(&Mix_Quit) Quit;
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_LoadWAV) LoadWAV;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_PlayChannel) PlayChannel;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_Playing) Playing;
  decltype(&Mix_SetPanning) SetPanning;
  decltype(&Mix_Volume) Volume;

  // Opens the library the first time, from any thread; null when it cannot be had, with the
  // reason in *error.
  static const MixerLibrary* get(std::string* error);
  bool bindAll(SharedLibrary& library);
};

}  // namespace engine
