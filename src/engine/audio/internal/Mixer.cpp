/*
 * Wraps SDL_mixer for the playback table: open the device, decode files into chunks, then drive
 * channels by number. Decoding and playing need an open device, and a chunk must stay allocated
 * while a channel plays it. SDL errors are handed back as text for the caller to log.
 */
#include "engine/audio/internal/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine::audio_internal::mixer {

struct Samples {
    Mix_Chunk* chunk;
};

bool Open(int channels, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        // Undoes the start of the audio subsystem, so that a failed open leaves nothing to close.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(channels);
    return true;
}

void Close() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Samples* Decode(std::span<const std::uint8_t> bytes, std::string& error) {
    // The stream reads `bytes` in place, so they must last until the load returns; the 1 below
    // makes the load close the stream.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
    if (!chunk) {
        error = Mix_GetError();
        return nullptr;
    }
    return new Samples{chunk};
}

void Free(Samples* samples) {
    if (!samples) return;
    Mix_FreeChunk(samples->chunk);
    delete samples;
}

bool Play(int channel, Samples* samples, bool loop, std::string& error) {
    // SDL_mixer counts repeats after the first pass: -1 repeats forever, 0 plays once.
    if (Mix_PlayChannel(channel, samples->chunk, loop ? -1 : 0) == -1) {
        error = Mix_GetError();
        return false;
    }
    return true;
}

void Halt(int channel) { Mix_HaltChannel(channel); }
void Pause(int channel) { Mix_Pause(channel); }
void Resume(int channel) { Mix_Resume(channel); }
bool Sounding(int channel) { return Mix_Playing(channel) != 0; }

void SetVolume(int channel, float volume) {
    // SDL_mixer takes whole steps up to `MIX_MAX_VOLUME`, which is 128, so 0.5 becomes 64.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

}  // namespace engine::audio_internal::mixer
