#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace engine {
namespace {

struct SinkEntry {
    int id;
    bool ignoresLevel;
    Log::Sink sink;
};

/// Room each kept entry's message is made with: the longest lines a run logs in play (an ad's
/// placement, a save's path) fit, so the first of them allocates nothing either.
constexpr std::size_t kMessageRoom = 256;

struct LogState {
    LogState() {
        for (LogEntry& entry : entries) entry.message.reserve(kMessageRoom);
    }

    std::vector<SinkEntry> sinks;
    int nextId = 1;
    LogLevel minimum = LogLevel::Info;
    /// The entry handed to the sinks, one per depth of a sink logging in turn, kept so that a line
    /// costs no allocation once its buffer has grown.
    std::array<LogEntry, 4> entries{};
    std::size_t depth = 0;
};

LogState& state() {
    static LogState instance;
    return instance;
}

int AddSinkEntry(Log::Sink sink, bool ignoresLevel) {
    LogState& s = state();
    // Ids start at 1 and go up with each sink, so appending keeps the list sorted by id, and a
    // removed sink's id isn't handed out again.
    s.sinks.push_back({s.nextId, ignoresLevel, std::move(sink)});
    return s.nextId++;
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = state();
    if (s.sinks.empty()) return;
    LogEntry deeper;
    LogEntry& entry = s.depth < s.entries.size() ? s.entries[s.depth] : deeper;
    entry.level = level;
    entry.message.assign(message);
    ++s.depth;
    struct Leave {
        std::size_t& depth;
        ~Leave() { --depth; }
    } leave{s.depth};
    // A sink may add or remove sinks while it runs. Sinks stay in increasing id order, so the next
    // one to call is the first with a higher id than the last called, wherever removals moved it.
    int lastId = 0;
    for (;;) {
        const auto next =
            std::find_if(s.sinks.begin(), s.sinks.end(), [lastId](const SinkEntry& e) { return e.id > lastId; });
        if (next == s.sinks.end()) break;
        lastId = next->id;
        if (!next->ignoresLevel && level < s.minimum) continue;
        const Log::Sink sink = next->sink;
        sink(entry);
    }
}

std::string Log::FormatTexts(std::string_view pattern, const std::vector<std::string>& texts) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            const std::size_t close = pattern.find('}', i + 1);
            // With texts "a" and "b", "{1}-{2}" becomes "b-{2}": index 2 has no text, so its brace
            // is copied as an ordinary character and scanning goes on behind it. "{}" fails the
            // length test, and "{1x}" fails because the number must reach the closing brace.
            // Inserted text is not scanned again, so braces inside an argument stay as they are.
            if (close != std::string_view::npos && close > i + 1) {
                std::size_t index = 0;
                const char* first = pattern.data() + i + 1;
                const char* last = pattern.data() + close;
                const auto [end, ec] = std::from_chars(first, last, index);
                if (ec == std::errc() && end == last && index < texts.size()) {
                    out += texts[index];
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

int Log::AddSink(Sink sink) { return AddSinkEntry(std::move(sink), false); }

void Log::RemoveSink(int id) {
    auto& sinks = state().sinks;
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](const SinkEntry& e) { return e.id == id; }),
                sinks.end());
}

void Log::SetMinimumLevel(LogLevel level) { state().minimum = level; }
LogLevel Log::minimumLevel() { return state().minimum; }

// The match is exact and case-sensitive; `level` keeps its old value when nothing matches.
bool Log::ParseLevel(std::string_view text, LogLevel& level) {
    for (LogLevel candidate : {LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        if (text == ToString(candidate)) {
            level = candidate;
            return true;
        }
    }
    return false;
}

LogCapture::LogCapture()
    : sinkId_(AddSinkEntry([this](const LogEntry& e) { entries_.push_back(e); }, true)) {}

// The sink holds `this`, so it has to leave the list before `entries_` is destroyed.
LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

std::size_t LogCapture::Count(LogLevel level, std::string_view text) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    }));
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

}  // namespace engine
