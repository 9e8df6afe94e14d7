#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

/// A recorded touch script, fed into the input queue as game time passes. Text form, one event a
/// line: `TIME down|move|up X Y` (game seconds, pixels, origin bottom-left); blank lines and lines
/// starting with '#' are skipped. Everything is on finger 0.
class TouchReplay {
public:
    enum class Kind { Down, Move, Up };
    struct Event {
        double time;
        Kind kind;
        Vector2 position;
    };

    /// Parses a script; on a bad line returns false with `error` naming the source and line.
    static bool Parse(std::string_view text, std::string_view source, TouchReplay& out, std::string& error);

    /// Injects every event whose time is not after `gameTime`.
    void Feed(double gameTime);
    bool finished() const { return next_ >= events_.size(); }
    const std::vector<Event>& events() const { return events_; }

private:
    std::vector<Event> events_;
    std::size_t next_ = 0;
};

}  // namespace engine
