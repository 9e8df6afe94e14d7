#include "engine/input/TouchReplay.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/input/Input.h"

namespace engine {

bool TouchReplay::Parse(std::string_view text, std::string_view source, TouchReplay& out, std::string& error) {
    out = TouchReplay{};
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream fields(line);
        double time = 0.0, x = 0.0, y = 0.0;
        std::string kind, extra;
        const bool read = static_cast<bool>(fields >> time >> kind >> x >> y);
        const bool trailing = static_cast<bool>(fields >> extra);
        Event event{time, Kind::Down, {static_cast<float>(x), static_cast<float>(y)}};
        const bool knownKind = kind == "down" || kind == "move" || kind == "up";
        // A position is checked as the float it is kept in: 1e39 pixels reads as a double but not as a float.
        if (!read || trailing || !knownKind || !std::isfinite(time) || !std::isfinite(event.position.x) ||
            !std::isfinite(event.position.y) || time < 0.0) {
            // A line of any length is quoted by a short prefix, so the error stays one readable line.
            constexpr std::size_t kQuoted = 80;
            const std::string quoted = line.size() <= kQuoted ? "\"" + line + "\""
                                       : "\"" + line.substr(0, kQuoted) + "…\" (" + std::to_string(line.size()) + " bytes)";
            error = std::string(source) + ":" + std::to_string(number) + ": expected `TIME down|move|up X Y`, got " + quoted;
            return false;
        }
        event.kind = kind == "down" ? Kind::Down : kind == "move" ? Kind::Move : Kind::Up;
        out.events_.push_back(event);
    }
    // Events keep their file order among equal times.
    std::stable_sort(out.events_.begin(), out.events_.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    return true;
}

void TouchReplay::Feed(double gameTime) {
    // With events at 0.0, 0.5 and 1.0, Feed(0.5) injects the first two and leaves next_ at 2, so
    // neither is sent again.
    for (; next_ < events_.size() && events_[next_].time <= gameTime; ++next_) {
        const Event& e = events_[next_];
        switch (e.kind) {
            case Kind::Down: Input::InjectDown(0, e.position); break;
            case Kind::Move: Input::InjectMove(0, e.position); break;
            case Kind::Up: Input::InjectUp(0, e.position); break;
        }
    }
}

}  // namespace engine
