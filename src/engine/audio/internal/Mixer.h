#pragma once
#include <cstdint>
#include <span>
#include <string>

// The sound device through SDL2_mixer; the only code that includes SDL. Channel numbers are the
// voice slots of the playback table.
namespace engine::audio_internal::mixer {

/// Decoded samples in the device's format (an SDL_mixer chunk).
struct Samples;

/// Opens the default output device with `channels` mixing channels; false with SDL's reason.
bool Open(int channels, std::string& error);
void Close();
/// Decodes a whole WAV or Ogg file into device samples; nullptr with SDL's reason.
Samples* Decode(std::span<const std::uint8_t> bytes, std::string& error);
void Free(Samples* samples);

/// Starts `samples` on `channel` (once, or endlessly with `loop`); false with SDL's reason.
bool Play(int channel, Samples* samples, bool loop, std::string& error);
void Halt(int channel);
void Pause(int channel);
void Resume(int channel);
/// Whether `channel` still sounds (paused counts as sounding).
bool Sounding(int channel);
/// Channel volume, 0..1.
void SetVolume(int channel, float volume);

}  // namespace engine::audio_internal::mixer
