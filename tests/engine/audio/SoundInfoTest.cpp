/*
 * Checks that sound length and format are read from file headers alone, using small WAV and Ogg
 * files built in memory. WavBytes supplies valid WAV files, which the tests use as they are or
 * damage at fixed byte offsets; OggPage does the same job for Ogg pages. ReadSoundInfo gets the
 * bytes and a name, and either fills in the info or returns false with an error that starts with
 * that name.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "WavBytes.h"
#include "engine/audio/SoundInfo.h"

namespace engine {
namespace {

using audio_test::WavBytes;
using Bytes = std::vector<std::uint8_t>;

TEST(SoundInfo, WavLengthComesFromTheDataSizeAndFormat) {
    struct Case {
        int channels, bits, rate, frames;
        double length;
    };
    // The length is data bytes / (rate × bytes per frame): 11025 stereo 16-bit frames are 44100
    // bytes, and at 44100 × 4 bytes a second that is 0.25 s. The last case has an empty data
    // chunk, which is valid and 0 s long, not an error.
    for (const Case c : {Case{1, 16, 22050, 22050, 1.0}, Case{2, 16, 44100, 11025, 0.25}, Case{1, 8, 8000, 4000, 0.5},
                         Case{2, 8, 11025, 33075, 3.0}, Case{1, 32, 48000, 12000, 0.25}, Case{1, 16, 22050, 0, 0.0}}) {
        SoundInfo info;
        std::string error;
        ASSERT_TRUE(ReadSoundInfo(WavBytes(c.channels, c.bits, c.rate, c.frames), "a.wav", info, error)) << error;
        EXPECT_DOUBLE_EQ(info.length, c.length) << c.channels << " channels, " << c.bits << " bits";
        EXPECT_EQ(info.channels, c.channels);
        EXPECT_EQ(info.bitsPerSample, c.bits);
        EXPECT_EQ(info.frequency, c.rate);
    }
}

TEST(SoundInfo, WavChunksBeforeTheDataAreSkippedAndATruncatedDataChunkCountsWhatIsThere) {
    Bytes wav = WavBytes(1, 16, 1000, 1000);  // 1 s
    // A "LIST" chunk of odd size (padded to even) between "fmt " and "data".
    const Bytes list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Byte 36 is where "data" starts: 12 bytes of RIFF header plus 24 of format chunk. The new
    // chunk states size 3 but takes 4 bytes, so a reader that ignores the padding would miss the
    // "data" id.
    wav.insert(wav.begin() + 36, list.begin(), list.end());
    SoundInfo info;
    std::string error;
    ASSERT_TRUE(ReadSoundInfo(wav, "list.wav", info, error)) << error;
    EXPECT_DOUBLE_EQ(info.length, 1.0);
    // The header still promises 2000 data bytes but 1000 remain. At 2000 bytes a second that is
    // 0.5 s.
    wav.resize(wav.size() - 1000);  // half the samples missing
    ASSERT_TRUE(ReadSoundInfo(wav, "cut.wav", info, error)) << error;
    EXPECT_DOUBLE_EQ(info.length, 0.5);
}

TEST(SoundInfo, BadHeadersGiveAnErrorNamingTheFile) {
    struct Case {
        const char* what;
        // A function rather than bytes, so that a case can build a valid file and then damage it.
        std::function<Bytes()> bytes;
        const char* reason;
    };
    // The cuts follow the layout of WavBytes: 36 bytes end just before "data", and 24 bytes leave
    // 4 of the 16 format bytes. "data first" swaps the two chunk ids at offsets 12 and 36. The
    // compressed case also has a block size of 0 (4 bits / 8), but the encoding is what must be
    // reported.
    const std::vector<Case> cases = {
        {"empty", [] { return Bytes{}; }, "not a WAV or Ogg Vorbis file"},
        {"text", [] { return Bytes{'h', 'e', 'l', 'l', 'o', '!'}; }, "not a WAV or Ogg Vorbis file"},
        {"riff without wave", [] { Bytes b = WavBytes(1, 16, 8000, 8); std::memcpy(&b[8], "AVI ", 4); return b; },
         "no RIFF/WAVE header"},
        {"compressed", [] { return WavBytes(1, 4, 8000, 8, 2); }, "unsupported WAV encoding 2"},
        {"zero rate", [] { return WavBytes(1, 16, 0, 8); }, "zero channel count, rate or sample size"},
        {"zero channels", [] { return WavBytes(0, 16, 8000, 8); }, "zero channel count, rate or sample size"},
        {"no data", [] { Bytes b = WavBytes(1, 16, 8000, 0); b.resize(36); return b; }, "no data chunk"},
        {"short fmt", [] { Bytes b = WavBytes(1, 16, 8000, 0); b.resize(24); return b; }, "format chunk is too short"},
        {"data first", [] { Bytes b = WavBytes(1, 16, 8000, 0); std::memcpy(&b[12], "data", 4); std::memcpy(&b[36], "fmt ", 4); return b; },
         "data comes before its format chunk"},
        {"ogg of another codec", [] { Bytes b(64, 0); std::memcpy(b.data(), "OggS", 4); b[26] = 1; b[27] = 30; std::memcpy(&b[29], "theora", 6); return b; },
         "not an Ogg Vorbis file"},
    };
    for (const Case& c : cases) {
        SoundInfo info;
        std::string error;
        EXPECT_FALSE(ReadSoundInfo(c.bytes(), "sounds/bad.wav", info, error)) << c.what;
        // A search that may only match at position 0, so the message has to begin with the file
        // name.
        EXPECT_EQ(error.rfind("sounds/bad.wav: ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

/// An Ogg page header: capture pattern, version, flags, granule, serial, sequence, CRC, segments.
Bytes OggPage(std::uint64_t granule, const Bytes& packet) {
    Bytes page = {'O', 'g', 'g', 'S', 0, 0};
    // Ogg stores the granule with its lowest byte first.
    for (int i = 0; i < 8; ++i) page.push_back(static_cast<std::uint8_t>(granule >> (8 * i)));
    // Serial, sequence and CRC stay zero, so these pages are only good for a reader that does not
    // verify the checksum.
    page.resize(26, 0);
    page.push_back(1);
    // A single segment holds the whole packet, so the packet must stay under 255 bytes; the size
    // 255 would mean that it continues.
    page.push_back(static_cast<std::uint8_t>(packet.size()));
    page.insert(page.end(), packet.begin(), packet.end());
    return page;
}

TEST(SoundInfo, OggVorbisLengthIsTheLastPagesGranuleOverTheRate) {
    // Packet type 1, the codec name, four version bytes, then the channel count 2. The rate
    // follows as four bytes, lowest first.
    Bytes identification = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2};
    for (std::uint32_t rate = 22050, i = 0; i < 4; ++i) identification.push_back(static_cast<std::uint8_t>(rate >> (8 * i)));
    identification.resize(30, 0);
    Bytes file = OggPage(0, identification);
    // Filler that is not real Vorbis audio: the length has to come out without decoding.
    const Bytes audio(40, 0x55);
    for (const std::uint64_t granule : {11025u, 33075u}) {
        const Bytes page = OggPage(granule, audio);
        file.insert(file.end(), page.begin(), page.end());
    }
    SoundInfo info;
    std::string error;
    ASSERT_TRUE(ReadSoundInfo(file, "music.ogg", info, error)) << error;
    // 33075 / 22050 = 1.5 s. Stopping at the first audio page would give 11025 / 22050 = 0.5 s.
    EXPECT_DOUBLE_EQ(info.length, 1.5);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.frequency, 22050);
}

}  // namespace
}  // namespace engine
