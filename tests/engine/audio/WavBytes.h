/*
 * Builds a complete WAV file in memory for the audio tests, with a header of 44 bytes followed by
 * silence. Arguments are written unchecked, so tests can also ask for invalid headers such as zero
 * channels.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine::audio_test {

/// A canonical PCM WAV file: RIFF header, "fmt " chunk, "data" chunk of `frames` silent frames.
inline std::vector<std::uint8_t> WavBytes(int channels, int bits, int rate, int frames, int encoding = 1) {
    std::vector<std::uint8_t> out;
    auto text = [&](const char* t) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i])); };
    auto u16 = [&](std::uint32_t v) { out.push_back(v & 0xFF); out.push_back((v >> 8) & 0xFF); };
    auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); };
    // Bytes per frame, in whole numbers: 4-bit mono gives 0 and so an empty data chunk.
    const std::uint32_t block = static_cast<std::uint32_t>(channels * bits / 8);
    const std::uint32_t dataSize = block * static_cast<std::uint32_t>(frames);
    text("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 4 + 24 + 8 = 36, plus the data.
    u32(36 + dataSize);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(static_cast<std::uint32_t>(encoding));
    u16(static_cast<std::uint32_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * block);
    u16(block);
    u16(static_cast<std::uint32_t>(bits));
    text("data");
    u32(dataSize);
    // 8-bit WAV samples are unsigned, so their silence is the midpoint 0x80; wider ones are signed
    // and rest at 0.
    out.resize(out.size() + dataSize, bits == 8 ? 0x80 : 0);
    return out;
}

}  // namespace engine::audio_test
