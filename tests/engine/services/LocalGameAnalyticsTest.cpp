/*
 * Checks that the local analytics back end turns progression, design and ad events into one JSON
 * line apiece, kept in `analytics.jsonl` and, for the newest ones, in memory. Events are sent
 * through the `GameAnalytics` interface or directly to the shared back end, then compared with
 * exact text, with the stored fields or with what the JSON library would write. File tests start
 * from prepared contents or a blocked folder to see how damage and failure are handled. Since the
 * back end is shared, its memory is cleared around every test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempDataDirectory.h"
#include "engine/core/Application.h"
#include "engine/core/FileWriter.h"
#include "engine/core/Log.h"
#include "engine/services/GameAnalytics.h"
#include "engine/services/LocalGameAnalytics.h"

namespace ServicesTests {
namespace {

using engine::services::AdAction;
using engine::services::AdType;
using engine::services::AnalyticsEvent;
using engine::services::GameAnalytics;
using engine::services::LocalGameAnalytics;
using engine::services::ProgressionStatus;

class LocalGameAnalyticsTest : public ::testing::Test {
protected:
    // Cleared on both sides: here to drop events left by other code that used the shared object,
    // and in `TearDown` so that this test leaves none behind.
    void SetUp() override { backEnd.Clear(); }
    void TearDown() override { backEnd.Clear(); }

    std::vector<std::string> FileLines() const { return data.Lines("analytics.jsonl"); }

    TempDataDirectory data;
    LocalGameAnalytics& backEnd = LocalGameAnalytics::Shared();
};

struct LineCase {
    const char* what;
    // Takes the interface, not the back end, so calls with fewer arguments use the forms
    // `GameAnalytics` itself declares.
    std::function<void(GameAnalytics&)> send;
    const char* line;
};

TEST_F(LocalGameAnalyticsTest, EachEventIsOneJsonLineInTheFileAndInMemory) {
    // The id joins its parts with colons, and a name that isn't given adds no trailing colon. A
    // whole value is written without a fraction (40.0 as 40), and a zero value is still written,
    // unlike a missing one.
    const std::vector<LineCase> cases = {
        {"progression, one name", [](GameAnalytics& s) { s.AddProgressionEvent(ProgressionStatus::Start, "Level_0001"); },
         R"({"category":"progression","event_id":"Start:Level_0001"})"},
        {"progression, two names",
         [](GameAnalytics& s) { s.AddProgressionEvent(ProgressionStatus::Complete, "Level_0001", "Part_0002"); },
         R"({"category":"progression","event_id":"Complete:Level_0001:Part_0002"})"},
        {"progression fail", [](GameAnalytics& s) { s.AddProgressionEvent(ProgressionStatus::Fail, "LvlId_abc"); },
         R"({"category":"progression","event_id":"Fail:LvlId_abc"})"},
        {"design without value", [](GameAnalytics& s) { s.AddDesignEvent("Reset:Level_0001"); },
         R"({"category":"design","event_id":"Reset:Level_0001"})"},
        {"design with a whole value", [](GameAnalytics& s) { s.AddDesignEvent("Time:Level_0003", 40.0); },
         R"({"category":"design","event_id":"Time:Level_0003","value":40})"},
        {"design with a zero value", [](GameAnalytics& s) { s.AddDesignEvent("Score:Level_0001", 0.0); },
         R"({"category":"design","event_id":"Score:Level_0001","value":0})"},
        {"design with a fraction", [](GameAnalytics& s) { s.AddDesignEvent("hit", 2.5); },
         R"({"category":"design","event_id":"hit","value":2.5})"},
        {"ads, interstitial",
         [](GameAnalytics& s) { s.AddAdEvent(AdAction::Show, AdType::Interstitial, "default", "default"); },
         R"({"category":"ads","action":"show","ad_type":"interstitial","ad_sdk_name":"default","ad_placement":"default"})"},
        {"ads, rewarded video",
         [](GameAnalytics& s) { s.AddAdEvent(AdAction::Show, AdType::RewardedVideo, "net", "shop"); },
         R"({"category":"ads","action":"show","ad_type":"rewarded_video","ad_sdk_name":"net","ad_placement":"shop"})"},
        {"ads, banner", [](GameAnalytics& s) { s.AddAdEvent(AdAction::Show, AdType::Banner, "default", "default"); },
         R"({"category":"ads","action":"show","ad_type":"banner","ad_sdk_name":"default","ad_placement":"default"})"},
    };
    std::vector<std::string> expected;
    for (const LineCase& c : cases) {
        c.send(backEnd);
        expected.push_back(c.line);
        // Nothing is cleared between cases, so the list must grow by one per call; stopping here
        // on a mismatch also keeps `back()` from being called on an empty list.
        ASSERT_EQ(backEnd.Events().size(), expected.size()) << c.what;
        EXPECT_EQ(backEnd.Events().back().ToJsonLine(), c.line) << c.what;
    }
    EXPECT_EQ(FileLines(), expected);
}

TEST_F(LocalGameAnalyticsTest, EventsKeepTheirPartsInMemory) {
    backEnd.AddDesignEvent("Time:Level_0003", 40.0);
    backEnd.AddDesignEvent("Skip:Level_0003");
    ASSERT_EQ(backEnd.Events().size(), 2u);
    EXPECT_EQ(backEnd.Events()[0].category, "design");
    EXPECT_EQ(backEnd.Events()[0].eventId, "Time:Level_0003");
    // Comparing an optional with a number fails when it is empty, so this checks presence and
    // value at once.
    EXPECT_EQ(backEnd.Events()[0].value, 40.0);
    EXPECT_FALSE(backEnd.Events()[1].value.has_value());
}

TEST_F(LocalGameAnalyticsTest, EarlierLinesOfTheFileAreKept) {
    // The stream is a temporary and closes at the end of this statement, so the earlier line is
    // complete on disk before the event is appended.
    std::ofstream(data.root() / "analytics.jsonl") << R"({"category":"design","event_id":"AppLaunch","value":1})" << '\n';
    backEnd.AddDesignEvent("AppLaunch", 2.0);
    EXPECT_EQ(FileLines(), (std::vector<std::string>{R"({"category":"design","event_id":"AppLaunch","value":1})",
                                                     R"({"category":"design","event_id":"AppLaunch","value":2})"}));
}

TEST_F(LocalGameAnalyticsTest, ALineCutByACrashIsRemovedAndEveryLineStaysWholeJson) {
    const std::string earlier = R"({"category":"design","event_id":"AppLaunch","value":1})";
    const std::string next = R"({"category":"design","event_id":"AppLaunch","value":2})";
    // A cut line longer than the chunks the repair reads back in, so its start lies chunks away.
    const std::string longCut = R"({"category":"design","event_id":")" + std::string(10000, 'x');
    struct Case {
        const char* what;
        std::string contents;
        std::vector<std::string> lines;
        // Whether a cut line had to go, and so whether one warning is expected.
        bool removed;
    };
    // What decides is whether the last line is whole, not whether a newline ends it. A complete
    // object without its newline is kept and the next event starts on a fresh line; an incomplete
    // one is removed up to the end of the line before it.
    const Case cases[] = {
        {"cut after a whole line", earlier + "\n" + R"({"category":"design","event_id":"App)", {earlier, next}, true},
        {"only a cut line", R"({"category":"des)", {next}, true},
        {"a long cut line", earlier + "\n" + longCut, {earlier, next}, true},
        {"a whole line without its newline", earlier, {earlier, next}, false},
        {"no cut", earlier + "\n", {earlier, next}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own folder, named after `what`, so the names must differ and be
        // usable as folder names. The back end has to notice the changed path and examine the file
        // it finds there.
        engine::Application::SetPersistentDataPath(data.root() / c.what);
        std::filesystem::create_directories(data.root() / c.what);
        // Binary mode keeps the bytes exactly as listed, with no newline translation on any
        // platform.
        std::ofstream(data.root() / c.what / "analytics.jsonl", std::ios::binary) << c.contents;
        engine::LogCapture log;
        backEnd.AddDesignEvent("AppLaunch", 2.0);
        // The second event shows that the repair is done once: it must simply follow the first,
        // with no further line removed and no second warning.
        backEnd.AddDesignEvent("AppLaunch", 2.0);
        std::vector<std::string> expected = c.lines;
        expected.push_back(next);
        const std::vector<std::string> lines = data.Lines(std::string(c.what) + "/analytics.jsonl");
        EXPECT_EQ(lines, expected);
        // With exceptions turned off, a broken line parses to a discarded value, which is not an
        // object, so the test reports the line instead of being ended by a throw.
        for (const std::string& line : lines) EXPECT_TRUE(nlohmann::json::parse(line, nullptr, false).is_object()) << line;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "removed a cut last line"), c.removed ? 1u : 0u);
    }
}

TEST_F(LocalGameAnalyticsTest, AnUnwritableFolderIsReportedAndTheEventStillKept) {
    const std::filesystem::path blocked = data.root() / "blocked";
    // A regular file takes the folder's name, so no file can be created beneath it.
    std::ofstream(blocked) << "a file where the folder should be";
    engine::Application::SetPersistentDataPath(blocked);
    engine::LogCapture log;
    backEnd.AddDesignEvent("Reset:Level_0001");
    backEnd.AddDesignEvent("Reset:Level_0002");
    // Adding an event returns nothing, so the write failure shows up here, in the result of
    // `Flush`.
    EXPECT_FALSE(engine::FileWriter::Shared().Flush());
    // Sent after a failed flush: the next flush must fail again, yet the error count below stays
    // at one.
    backEnd.AddDesignEvent("Reset:Level_0003");
    EXPECT_FALSE(engine::FileWriter::Shared().Flush());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Files in " + blocked.string() + " can't be written"), 1u)
        << "once for the folder, not once per event";
    EXPECT_EQ(backEnd.Events().size(), 3u);
}

TEST_F(LocalGameAnalyticsTest, NamesThatAreNotUtf8AreWrittenAsAValidLine) {
    backEnd.AddDesignEvent(std::string("bad\xff") + "name");
    const std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), 1u);
    // The byte 0xff cannot occur in valid UTF-8, so finding it in the line would mean the name was
    // copied through unchanged.
    EXPECT_EQ(lines[0].find('\xff'), std::string::npos);
}

/// The line as the JSON library writes the event: the reference the line writer must match.
std::string LibraryLine(const AnalyticsEvent& event) {
    // The ordered variant keeps keys as inserted. The plain one sorts them, which would put
    // `action` ahead of `category` and never match the ad lines.
    nlohmann::ordered_json line;
    line["category"] = event.category;
    if (event.category == "ads") {
        line["action"] = event.action;
        line["ad_type"] = event.adType;
        line["ad_sdk_name"] = event.adSdkName;
        line["ad_placement"] = event.adPlacement;
    } else {
        line["event_id"] = event.eventId;
        if (const std::optional<double> v = event.value) {
            // 9007199254740992 is 2^53, up to which a double can hold every whole number. So 40.0
            // is written as 40 and -0.0 as 0, while 1e20, too large for a 64-bit integer, stays a
            // double. The finite check comes first because infinity equals its own truncation; NaN
            // and infinity go to the library as doubles and come out as null.
            const bool whole = std::isfinite(*v) && std::trunc(*v) == *v && std::fabs(*v) <= 9007199254740992.0;
            if (whole) line["value"] = static_cast<std::int64_t>(*v);
            else line["value"] = *v;
        }
    }
    // -1 asks for a single line without spacing, `false` leaves non-ASCII characters as UTF-8, and
    // `replace` puts the replacement character where bytes are invalid; the default handler would
    // throw on those names.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

TEST_F(LocalGameAnalyticsTest, LinesAreWhatTheJsonLibraryWrites) {
    // The explicit length of 16 is the eight letters of "controls" plus eight control bytes. The
    // names also cover characters of two, three and four bytes and several kinds of malformed
    // UTF-8.
    const std::string names[] = {
        "plain", "quote\"and\\backslash", std::string("controls\x01\x1f\b\f\n\r\t\x7f", 16), "caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x98\x80",
        "lone \xff byte", "cut \xe6\x97", "surrogate \xed\xa0\x80", "overlong \xc0\xaf", "past the range \xf4\x90\x80\x80", ""};
    // 9007199254740993.0 has no exact double and rounds to 9007199254740992.0, so it lands exactly
    // on the limit for whole numbers and is written as an integer.
    const double values[] = {40.0,   0.0,    -0.0,   -3.0,  2.5,    0.0001, 1e-7, 1e20, 9007199254740993.0,
                             40.0166666, -1.25e-300, std::nan(""), std::numeric_limits<double>::infinity()};
    AnalyticsEvent event;
    // One string serves all the calls, so `WriteJsonLine` must replace what it holds; appending
    // would fail from the second comparison on.
    std::string line;
    for (const std::string& name : names) {
        // Drops the ad fields of the previous round, and leaves `value` empty for the first
        // comparison.
        event = {};
        event.category = "design";
        event.eventId = name;
        event.WriteJsonLine(line);
        EXPECT_EQ(line, LibraryLine(event)) << name;
        for (const double value : values) {
            event.value = value;
            event.WriteJsonLine(line);
            EXPECT_EQ(line, LibraryLine(event)) << name << " " << value;
        }
        // Filled by position: category, event id, value, action, ad type, SDK name, placement.
        // Reordering the fields of `AnalyticsEvent` would silently change what is tested here.
        event = {"ads", "", std::nullopt, "show", "banner", name, name};
        event.WriteJsonLine(line);
        EXPECT_EQ(line, LibraryLine(event)) << name;
    }
}

TEST_F(LocalGameAnalyticsTest, MemoryKeepsTheNewestEventsAndTheFileAll) {
    const std::size_t sent = LocalGameAnalytics::MemoryCapacity + 10;
    for (std::size_t i = 0; i < sent; ++i) backEnd.AddDesignEvent("Event:" + std::to_string(i), static_cast<double>(i));
    // The event that finds the memory full drops its older half. With a capacity of 100, 110
    // events are sent: event 101 cuts the list to 50 before joining, and 60 remain, the first of
    // them being "Event:50".
    const std::size_t kept = LocalGameAnalytics::MemoryCapacity / 2 + 10;
    ASSERT_EQ(backEnd.Events().size(), kept);
    for (std::size_t k = 0; k < kept; ++k) {
        const std::size_t i = sent - kept + k;
        EXPECT_EQ(backEnd.Events()[k].eventId, "Event:" + std::to_string(i));
        EXPECT_EQ(backEnd.Events()[k].value, static_cast<double>(i));
    }
    const std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), sent);
    EXPECT_EQ(lines.front(), R"({"category":"design","event_id":"Event:0","value":0})");
    // Slots given back and reused carry nothing of their earlier event.
    backEnd.Clear();
    backEnd.AddAdEvent(AdAction::Show, AdType::Banner, "default", "default");
    backEnd.AddDesignEvent("Skip:Level_0001");
    ASSERT_EQ(backEnd.Events().size(), 2u);
    // Slot 0 last held a design event with an id and a value; the ad event now in it must show
    // neither.
    EXPECT_EQ(backEnd.Events()[0].eventId, "");
    EXPECT_FALSE(backEnd.Events()[0].value.has_value());
    EXPECT_EQ(backEnd.Events()[1].adType, "");
    EXPECT_FALSE(backEnd.Events()[1].value.has_value());
}

/// Counts what reaches it, to see where `Current()` sends events.
class CountingAnalytics : public GameAnalytics {
public:
    void AddProgressionEvent(ProgressionStatus, std::string_view, std::string_view) override { ++count; }
    void AddDesignEvent(std::string_view, std::optional<double>) override { ++count; }
    void AddAdEvent(AdAction, AdType, std::string_view, std::string_view) override { ++count; }
    int count = 0;
};

TEST_F(LocalGameAnalyticsTest, AnInstalledServiceReceivesTheEventsUntilItIsRemoved) {
    CountingAnalytics other;
    GameAnalytics::Install(&other);
    GameAnalytics::Current().AddDesignEvent("a");
    // Has to come before `other` is destroyed, since its address was installed. No assertion
    // stands in between that could return early and skip it.
    GameAnalytics::Install(nullptr);
    GameAnalytics::Current().AddDesignEvent("b");

    EXPECT_EQ(other.count, 1);
    ASSERT_EQ(backEnd.Events().size(), 1u);
    EXPECT_EQ(backEnd.Events()[0].eventId, "b");
}

}  // namespace
}  // namespace ServicesTests
