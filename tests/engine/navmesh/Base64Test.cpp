/*
 * Checks the Base64 functions in both directions: known pairs must encode and decode exactly, text
 * with stray bits decodes but is not canonical, and malformed text yields no value.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/navmesh/internal/Base64.h"

using namespace engine::navmesh;

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(Base64, EncodesTheStandardVectorsAndReadsThemBack) {
    // The last pair gives its length explicitly, because its text starts with a zero byte that
    // would otherwise end it.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"}, {std::string("\0\xff\x10", 3), "AP8Q"}};
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(EncodeBase64(Bytes(plain)), encoded) << plain;
        const auto decoded = DecodeBase64(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(*decoded, Bytes(plain)) << encoded;
        EXPECT_TRUE(IsCanonicalBase64(encoded)) << encoded;
    }
}

// Two characters carry 12 bits but one byte needs 8, so four are left over: "g" ends in zeros
// there, while "h" sets the lowest.
TEST(Base64, TellsTextWithLeftoverBitsFromWhatEncodingMakes) {
    // "Zh==" and "Zm9=" read as "f" and "fo", but encoding those gives "Zg==" and "Zm8=".
    const std::pair<std::string, bool> cases[] = {{"Zh==", false}, {"Zm9=", false}, {"Zm9vZh==", false},
                                                  {"Zg==", true},  {"Zm8=", true},  {"Zm9v", true}};
    for (const auto& [text, canonical] : cases) {
        ASSERT_TRUE(DecodeBase64(text)) << text;
        EXPECT_EQ(IsCanonicalBase64(text), canonical) << text;
        EXPECT_EQ(EncodeBase64(*DecodeBase64(text)) == text, canonical) << text;
    }
}

TEST(Base64, RefusesTextThatIsNotPaddedBase64) {
    // These cover lengths that are not a multiple of four, padding before the end, and characters
    // outside the alphabet.
    for (const char* bad : {"Zg", "Zg=", "Z===", "Zg=a", "Zm=v", "Zm9v!A==", "Zg==Zg==", "Zm 9"})
        EXPECT_FALSE(DecodeBase64(bad)) << bad;
}

}  // namespace
