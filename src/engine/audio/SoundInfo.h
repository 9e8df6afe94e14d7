#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

/// What a sound file's header says: sample rate, channel count, sample size and playing length.
struct SoundInfo {
    int frequency = 0;
    int channels = 0;
    /// Bits per sample of a WAV file; 0 for a compressed (Ogg Vorbis) one.
    int bitsPerSample = 0;
    /// Seconds of sound, at normal speed.
    double length = 0.0;
};

/// Reads the header of a WAV (PCM or float) or Ogg Vorbis file, told apart by their first bytes,
/// without decoding any sound, so the length is known with or without an audio device. On a file it
/// cannot read it returns false and sets `error` to one line naming `file`.
bool ReadSoundInfo(std::span<const std::uint8_t> bytes, std::string_view file, SoundInfo& info, std::string& error);

}  // namespace engine
