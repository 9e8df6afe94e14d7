/*
 * Checks how Log passes entries to its sinks, filters them by level, fills in placeholders and
 * parses level names. The sinks and the minimum level are shared by the whole process, so the
 * fixture registers its own sink before each test and undoes both afterwards. LogCapture is
 * compared with that plain sink, because it receives entries the minimum level holds back. The
 * hardest cases are sinks that remove themselves or log again while an entry is being delivered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

using namespace engine;

namespace {

/// A plain sink (one that honours the minimum level) recording what reaches it; the minimum level
/// is put back to the default afterwards.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink keeps a pointer to the fixture, so it must be removed before the fixture is
        // destroyed.
        sinkId = Log::AddSink([this](const LogEntry& e) { received.push_back(e); });
    }
    void TearDown() override {
        Log::RemoveSink(sinkId);
        Log::SetMinimumLevel(LogLevel::Info);
    }

    std::vector<std::string> ReceivedMessages() const {
        std::vector<std::string> messages;
        for (const LogEntry& e : received) messages.push_back(std::string(ToString(e.level)) + " " + e.message);
        return messages;
    }

    // Tests that need another sink to come first remove this one and add it again, storing the new
    // id here so that TearDown removes the right one.
    int sinkId = 0;
    std::vector<LogEntry> received;
};

TEST_F(LogTest, MinimumLevelFiltersPlainSinksButNeverTheCapture) {
    struct Case {
        LogLevel minimum;
        std::vector<std::string> reaching;
    };
    const Case cases[] = {
        {LogLevel::Info, {"info i", "warning w", "error e"}},
        {LogLevel::Warning, {"warning w", "error e"}},
        {LogLevel::Error, {"error e"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(ToString(k.minimum));
        // The fixture's list outlives one round of the loop, whereas the capture is new in each
        // round and needs no clearing.
        received.clear();
        Log::SetMinimumLevel(k.minimum);
        EXPECT_EQ(Log::minimumLevel(), k.minimum);
        LogCapture capture;
        Log::Info("i");
        Log::Warning("w");
        Log::Error("e");
        EXPECT_EQ(ReceivedMessages(), k.reaching);
        ASSERT_EQ(capture.entries().size(), 3u) << "the capture sees every level";
        EXPECT_EQ(capture.Count(LogLevel::Info), 1u);
        EXPECT_EQ(capture.Count(LogLevel::Warning, "w"), 1u);
        EXPECT_TRUE(capture.Contains("e"));
    }
}

TEST_F(LogTest, FormatReplacesNumberedPlaceholders) {
    struct Case {
        std::string pattern, expected;
    };
    // The arguments are "camera" as {0} and 3 as {1}. Anything without a matching argument stays
    // as written: an index past the last, an empty or non-numeric one, an unclosed brace, or a
    // number too large for an integer.
    const Case cases[] = {
        {"{0} and {1} {0}", "camera and 3 camera"},
        {"Unable to find camera at index {1}!", "Unable to find camera at index 3!"},
        {"{2} is missing", "{2} is missing"},
        {"{1}{0}", "3camera"},
        {"{} {x} {-1} {0", "{} {x} {-1} {0"},
        {"no placeholders", "no placeholders"},
        {"{99999999999999999999999}", "{99999999999999999999999}"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.pattern);
        EXPECT_EQ(Log::Format(k.pattern, "camera", 3), k.expected);
    }
    // Arguments of different types are written as text, with the character as c and not as its
    // code.
    EXPECT_EQ(Log::Format("{0} {1} {2}", std::string("s"), 2.5, 'c'), "s 2.5 c");
    EXPECT_EQ(Log::Format("EventBusAction already registered for type {0}"),
              "EventBusAction already registered for type {0}");
}

TEST_F(LogTest, RemovedSinksReceiveNothingMore) {
    std::vector<std::string> second;
    const int secondId = Log::AddSink([&](const LogEntry& e) { second.push_back(e.message); });
    Log::Info("both");
    Log::RemoveSink(secondId);
    Log::Info("first only");
    Log::RemoveSink(secondId);  // twice is harmless
    EXPECT_EQ(second, (std::vector<std::string>{"both"}));
    EXPECT_EQ(ReceivedMessages(), (std::vector<std::string>{"info both", "info first only"}));
    {
        LogCapture capture;
        Log::Info("captured");
        EXPECT_EQ(capture.entries().size(), 1u);
    }
    Log::Info("after the capture ended");
    // The four are "both", "first only", "captured" and the last one: a capture doesn't take
    // entries away from other sinks, and its end leaves them registered.
    EXPECT_EQ(received.size(), 4u);
}

TEST_F(LogTest, ASinkRemovingItselfMidWriteDoesNotCostTheNextSinkTheEntry) {
    // Removed and added again further down, so that the sink that removes itself stands directly
    // before it.
    Log::RemoveSink(sinkId);
    int selfRemovingId = 0;
    int selfRemovingCalls = 0;
    // Captured by reference because the id exists only once AddSink has returned, while the sink
    // needs it at its first call.
    selfRemovingId = Log::AddSink([&](const LogEntry&) {
        ++selfRemovingCalls;
        Log::RemoveSink(selfRemovingId);
    });
    sinkId = Log::AddSink([this](const LogEntry& e) { received.push_back(e); });
    Log::Warning("first");
    Log::Warning("second");
    EXPECT_EQ(selfRemovingCalls, 1);
    // If removal shifted the list during delivery, "warning first" would be skipped here.
    EXPECT_EQ(ReceivedMessages(), (std::vector<std::string>{"warning first", "warning second"}));
}

TEST_F(LogTest, ASinkThatLogsInTurnLeavesEveryLaterSinkItsOwnEntryAtAnyDepth) {
    // The first sink logs a shorter line from within each entry, fifty deep: the entries reused per
    // depth must not leak into one another, past the depths that have a kept entry too.
    Log::RemoveSink(sinkId);
    const int nestingId = Log::AddSink([](const LogEntry& e) {
        // Each entry logs itself again without its first character and stops at one character, so
        // the recursion ends.
        if (e.message.size() > 1) Log::Error(e.message.substr(1));
    });
    sinkId = Log::AddSink([this](const LogEntry& e) { received.push_back(e); });
    Log::Warning("abcdefghijklmnopqrstuvwxyz-long-enough-for-the-heap");
    Log::RemoveSink(nestingId);
    Log::Info("next");
    // The text has 51 characters, so lengths 51 down to 1 give 51 entries; "next", logged after
    // the nesting sink is gone, makes 52.
    ASSERT_EQ(received.size(), 52u);
    // Depth first: the innermost entry reaches the later sink before the outer ones.
    EXPECT_EQ(received[0].message, "p");
    EXPECT_EQ(received[1].message, "ap");
    EXPECT_EQ(received[50].message, "abcdefghijklmnopqrstuvwxyz-long-enough-for-the-heap");
    // Only the outermost entry is a warning and the nested ones are errors, so a wrong level here
    // would mean an inner entry had overwritten it.
    EXPECT_EQ(received[50].level, LogLevel::Warning);
    EXPECT_EQ(received[49].message, "bcdefghijklmnopqrstuvwxyz-long-enough-for-the-heap");
    EXPECT_EQ(received[49].level, LogLevel::Error);
    EXPECT_EQ(received[51].message, "next");
}

TEST_F(LogTest, ParseLevelAcceptsTheCommandLineNames) {
    struct Case {
        const char* text;
        bool valid;
        LogLevel level;
    };
    // Names must match exactly, in lower case and in full. For a refused text the level is still
    // Info, the value it started with.
    const Case cases[] = {{"info", true, LogLevel::Info},     {"warning", true, LogLevel::Warning},
                          {"error", true, LogLevel::Error},   {"Error", false, LogLevel::Info},
                          {"", false, LogLevel::Info},        {"warn", false, LogLevel::Info}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        LogLevel level = LogLevel::Info;
        EXPECT_EQ(Log::ParseLevel(k.text, level), k.valid);
        EXPECT_EQ(level, k.level);
    }
}

}  // namespace
