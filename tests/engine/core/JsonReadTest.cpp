/*
 * Checks that JsonRead turns JSON text and CBOR bytes into values, refuses input nested deeper
 * than its limit, and explains bad input in a readable message. Failure shows in two ways that
 * must agree: the returned value is discarded and the error string is filled.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonRead.h"

using namespace engine;

namespace {

/// `depth` arrays inside each other around a 0, as JSON text.
std::string NestedArrays(int depth) { return std::string(depth, '[') + "0" + std::string(depth, ']'); }

/// `depth` objects inside each other, as JSON text.
std::string NestedObjects(int depth) {
    // Depth 2 gives {"a":{"a":0}}: each level opens with its key, and the closing braces follow
    // together.
    std::string text;
    for (int i = 0; i < depth; ++i) text += "{\"a\":";
    return text + "0" + std::string(depth, '}');
}

/// `depth` one-element CBOR arrays inside each other around a 0.
std::vector<std::uint8_t> NestedCbor(int depth) {
    // Depth 2 gives the bytes 81 81 00, which stand for [[0]].
    std::vector<std::uint8_t> bytes(depth, 0x81);
    bytes.push_back(0x00);
    return bytes;
}

TEST(JsonRead, NestingUpToTheLimitIsReadAndDeeperIsRefused) {
    // Tests both sides of the limit, then a depth that must be refused without the reader
    // following it all the way down.
    for (const int depth : {1, JsonRead::kMaxDepth, JsonRead::kMaxDepth + 1, 100000}) {
        SCOPED_TRACE(depth);
        const bool fits = depth <= JsonRead::kMaxDepth;
        std::string error;
        const nlohmann::json arrays = JsonRead::Text(NestedArrays(depth), error);
        EXPECT_EQ(arrays.is_discarded(), !fits);
        EXPECT_EQ(error.find("nested deeper than " + std::to_string(JsonRead::kMaxDepth) + " levels") != std::string::npos, !fits) << error;
        if (fits) {
            EXPECT_EQ(arrays.dump(), NestedArrays(depth));
        }

        const nlohmann::json objects = JsonRead::Text(NestedObjects(depth), error);
        EXPECT_EQ(objects.is_discarded(), !fits);
        EXPECT_EQ(error.empty(), fits) << error;

        const nlohmann::json cbor = JsonRead::Cbor(NestedCbor(depth), error);
        EXPECT_EQ(cbor.is_discarded(), !fits);
        EXPECT_EQ(error.empty(), fits) << error;
        if (fits) {
            // Both builders describe the same value, so the binary and the text reader must agree.
            EXPECT_EQ(cbor, arrays);
        }
    }
}

TEST(JsonRead, BadInputSaysWhyWithoutTheLibraryErrorNumber) {
    struct Case {
        std::string text;
        const char* reason;
    };
    // The first text has 6 characters, so column 7 is just past its end; in the second, column 5
    // is the stray 2 after a complete value.
    const Case cases[] = {
        {"{\"a\": ", "parse error at line 1, column 7"},
        {"[1] 2", "parse error at line 1, column 5"},
        {"", "parse error at line 1, column 1"},
    };
    for (const Case& c : cases) {
        // Starts filled, so the check below proves that the reader replaces old text.
        std::string error = "stale";
        EXPECT_TRUE(JsonRead::Text(c.text, error).is_discarded()) << c.text;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << error;
        EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
    }
    std::string error;
    // 0x82 announces two elements, but only one follows.
    EXPECT_TRUE(JsonRead::Cbor(std::vector<std::uint8_t>{0x82, 0x01}, error).is_discarded());
    EXPECT_NE(error.find("unexpected end of input"), std::string::npos) << error;
    EXPECT_EQ(JsonRead::Text(R"({"a": [1, 2.5, "x", null]})", error), nlohmann::json::parse(R"({"a": [1, 2.5, "x", null]})"));
    // The error left by the CBOR failure above has to be cleared by a successful read.
    EXPECT_EQ(error, "");
}

}  // namespace
