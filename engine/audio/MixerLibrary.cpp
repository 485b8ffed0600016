/*
 * Obtains the table of SDL_mixer function pointers through SharedLibrary, so the engine calls the
 * mixer through these fields.
 */
#include "engine/audio/MixerLibrary.h"

#include "engine/base/SharedLibrary.h"

namespace engine {

const MixerLibrary* MixerLibrary::get(std::string* error) {
  return SharedLibrary::table<MixerLibrary>(ZIBBON_MIXER_LIBRARY, error);
}

// Stops at the first bind that returns false. A function added to the struct needs its own bind
// here, or its pointer stays unset.
bool MixerLibrary::bindAll(SharedLibrary& s) {
  return s.bind(Init, "Mix_Init") && s.bind(Quit, "Mix_Quit") && s.bind(OpenAudio, "Mix_OpenAudio") &&
         s.bind(CloseAudio, "Mix_CloseAudio") && s.bind(AllocateChannels, "Mix_AllocateChannels") &&
         s.bind(LoadWAV, "Mix_LoadWAV") && s.bind(FreeChunk, "Mix_FreeChunk") &&
         s.bind(PlayChannel, "Mix_PlayChannel") && s.bind(HaltChannel, "Mix_HaltChannel") &&
         s.bind(Playing, "Mix_Playing") && s.bind(SetPanning, "Mix_SetPanning") &&
         s.bind(Volume, "Mix_Volume");
}

}  // namespace engine
