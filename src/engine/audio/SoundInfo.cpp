/*
 * Works out format and length of a sound file from its header fields, without decoding.
 * `ReadSoundInfo` picks the reader by the first four bytes. The WAV reader walks the chunks
 * forward and divides the data size by the frame size; the Ogg reader takes the format from the
 * first page and the length from the last usable one. Failures go through `Fail`, which sets the
 * message and returns false.
 */
#include "engine/audio/SoundInfo.h"

#include <cstring>

namespace engine {
namespace {

// Both formats store numbers with the low byte first. Building them byte by byte works on any host
// byte order and at unaligned addresses.
std::uint32_t U16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t U32(const std::uint8_t* p) { return U16(p) | (U16(p + 2) << 16); }
std::uint64_t U64(const std::uint8_t* p) { return U32(p) | (static_cast<std::uint64_t>(U32(p + 4)) << 32); }
bool Tag(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

bool Fail(std::string_view file, std::string_view what, std::string& error) {
    error = std::string(file) + ": " + std::string(what);
    return false;
}

constexpr std::uint32_t PcmFormat = 1;
constexpr std::uint32_t FloatFormat = 3;
constexpr std::uint32_t ExtensibleFormat = 0xFFFE;

/// RIFF/WAVE: a "fmt " chunk with the format, then a "data" chunk whose size gives the length.
/// Chunks are word-aligned; a data size running past the end (a writer that never went back to
/// fill it in) counts only the bytes that are there.
bool ReadWav(std::span<const std::uint8_t> bytes, std::string_view file, SoundInfo& info, std::string& error) {
    // The caller has already matched "RIFF"; "WAVE" follows it after the four-byte size, which is
    // not used.
    if (bytes.size() < 12 || !Tag(bytes.data() + 8, "WAVE")) return Fail(file, "not a WAV file (no RIFF/WAVE header)", error);
    std::uint32_t blockAlign = 0;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::size_t size = U32(chunk + 4);
        const std::size_t body = at + 8;
        if (Tag(chunk, "fmt ")) {
            // Longer format chunks are accepted, since only the first 16 bytes are read and the
            // rest is skipped by `size`.
            if (size < 16 || body + 16 > bytes.size()) return Fail(file, "WAV format chunk is too short", error);
            const std::uint8_t* fmt = bytes.data() + body;
            const std::uint32_t encoding = U16(fmt);
            if (encoding != PcmFormat && encoding != FloatFormat && encoding != ExtensibleFormat)
                return Fail(file, "unsupported WAV encoding " + std::to_string(encoding) + " (PCM or float only)", error);
            info.channels = static_cast<int>(U16(fmt + 2));
            info.frequency = static_cast<int>(U32(fmt + 4));
            blockAlign = U16(fmt + 12);
            info.bitsPerSample = static_cast<int>(U16(fmt + 14));
            // `blockAlign` and `frequency` are divisors in the length calculation below.
            if (info.channels == 0 || info.frequency == 0 || blockAlign == 0 || info.bitsPerSample == 0)
                return Fail(file, "WAV format chunk has a zero channel count, rate or sample size", error);
            haveFormat = true;
        } else if (Tag(chunk, "data")) {
            if (!haveFormat) return Fail(file, "WAV data comes before its format chunk", error);
            // Cannot wrap below zero, because the loop condition guarantees that `body` lies
            // within the file.
            const std::size_t available = bytes.size() - body;
            // Whole frames only. With 176400 bytes and a `blockAlign` of 4 this gives 44100
            // frames, one second at 44100 Hz. If the chunk claims more but 88200 bytes remain, it
            // gives 22050 frames, half a second.
            const std::size_t frames = (size < available ? size : available) / blockAlign;
            info.length = static_cast<double>(frames) / info.frequency;
            return true;
        }
        // An odd-sized chunk is followed by a padding byte: a 5-byte chunk at 12 has its body at
        // 20 and the next chunk at 26.
        at = body + size + (size & 1);
    }
    return Fail(file, haveFormat ? "WAV file has no data chunk" : "WAV file has no format chunk", error);
}

/// Ogg Vorbis: the identification packet on the first page gives channels and rate; the granule
/// position of the last page is the number of sample frames.
bool ReadOgg(std::span<const std::uint8_t> bytes, std::string_view file, SoundInfo& info, std::string& error) {
    constexpr std::size_t PageHeader = 27;
    if (bytes.size() < PageHeader) return Fail(file, "Ogg file is too short", error);
    const std::size_t segments = bytes[26];
    // The segment table, one byte per segment, sits between the page header and the packet.
    const std::size_t packet = PageHeader + segments;
    // The 16 bytes cover what is read below, up to the end of the four-byte rate at offset 12.
    if (bytes.size() < packet + 16 || bytes[packet] != 1 || std::memcmp(bytes.data() + packet + 1, "vorbis", 6) != 0)
        return Fail(file, "not an Ogg Vorbis file (no Vorbis identification header)", error);
    info.channels = bytes[packet + 11];
    info.frequency = static_cast<int>(U32(bytes.data() + packet + 12));
    info.bitsPerSample = 0;
    if (info.channels == 0 || info.frequency == 0) return Fail(file, "Vorbis header has a zero channel count or rate", error);
    // Searches backwards from the last place where a whole page header fits. For 100 bytes that is
    // offset 73, as `at` starts at 74 and is lowered before use.
    for (std::size_t at = bytes.size() - PageHeader + 1; at-- > 0;) {
        if (!Tag(bytes.data() + at, "OggS")) continue;
        const std::uint64_t granule = U64(bytes.data() + at + 6);
        // The header pages carry granule 0; an unfinished page carries all ones.
        if (granule == ~std::uint64_t{0}) continue;
        // A granule of 132300 at 44100 Hz is 3 seconds.
        info.length = static_cast<double>(granule) / info.frequency;
        return true;
    }
    return Fail(file, "Ogg file has no page", error);
}

}  // namespace

bool ReadSoundInfo(std::span<const std::uint8_t> bytes, std::string_view file, SoundInfo& info, std::string& error) {
    // Clears values of an earlier call. A later failure can still leave some fields filled, so
    // `info` counts only when the result is true.
    info = {};
    if (bytes.size() >= 4 && Tag(bytes.data(), "RIFF")) return ReadWav(bytes, file, info, error);
    if (bytes.size() >= 4 && Tag(bytes.data(), "OggS")) return ReadOgg(bytes, file, info, error);
    return Fail(file, "not a WAV or Ogg Vorbis file", error);
}

}  // namespace engine
