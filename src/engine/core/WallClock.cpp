/*
 * Answers the calendar time from a replaceable source: an empty std::function tests false, so
 * Now() falls through to the system clock unless SetForTests has stored a callable one.
 */
#include "engine/core/WallClock.h"

#include <chrono>
#include <utility>

namespace engine {

namespace {
WallClock::Source& TestSource() {
    static WallClock::Source source;
    return source;
}
}  // namespace

std::int64_t WallClock::Now() {
    if (const Source& source = TestSource()) return source();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void WallClock::SetForTests(Source source) { TestSource() = std::move(source); }

void WallClock::Reset() { TestSource() = nullptr; }

}  // namespace engine
