#pragma once
#include <cstddef>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

/// "info", "warning" or "error".
std::string_view ToString(LogLevel level);

/// One entry of the engine log.
struct LogEntry {
    LogLevel level;
    std::string message;
};

/// The engine log: entries go to every sink at or above the minimum level. The application adds a
/// standard-error sink; tests read entries through `LogCapture`.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    /// Replaces "{0}", "{1}", … in `pattern` with the arguments, each written as a stream would.
    /// A placeholder without an argument is left as it stands.
    template <class... Args>
    static std::string Format(std::string_view pattern, const Args&... args) {
        std::vector<std::string> texts;
        texts.reserve(sizeof...(Args));
        (texts.push_back(ToText(args)), ...);
        return FormatTexts(pattern, texts);
    }

    /// Adds a sink; returns an id for `RemoveSink`.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    /// Entries below this level reach no sink.
    static void SetMinimumLevel(LogLevel level);
    static LogLevel minimumLevel();
    /// Parses "info", "warning" or "error".
    static bool ParseLevel(std::string_view text, LogLevel& level);

private:
    template <class T>
    static std::string ToText(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else {
            std::ostringstream out;
            out << value;
            return out.str();
        }
    }
    static std::string FormatTexts(std::string_view pattern, const std::vector<std::string>& texts);
};

/// Records every log entry while it lives (whatever the minimum level), for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    /// Entries of `level` whose message contains `text`.
    std::size_t Count(LogLevel level, std::string_view text = {}) const;
    bool Contains(std::string_view text) const;
    void Clear() { entries_.clear(); }

private:
    int sinkId_;
    std::vector<LogEntry> entries_;
};

}  // namespace engine
