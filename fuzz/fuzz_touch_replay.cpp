// Feeds arbitrary bytes to the touch-script reader (the `--input` file), plays what it accepts into
// the input queue frame by frame, and writes the events back as a script that must read back to the
// same events.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/input/TouchReplay.h"
#include "support/Scratch.h"

namespace {

/// The events as script text, each number with the digits that read back to the same value.
std::string Script(const engine::TouchReplay& replay) {
    std::string text;
    for (const engine::TouchReplay::Event& event : replay.events()) {
        const char* kind = event.kind == engine::TouchReplay::Kind::Down   ? "down"
                           : event.kind == engine::TouchReplay::Kind::Move ? "move"
                                                                            : "up";
        char line[128];
        std::snprintf(line, sizeof line, "%.17g %s %.9g %.9g\n", event.time, kind, event.position.x, event.position.y);
        text += line;
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::TouchReplay replay;
    std::string error;
    if (!engine::TouchReplay::Parse(text, "fuzz.touches", replay, error)) {
        fuzzing::Check(!error.empty() && error.size() < 400, "a refused script gives a short error");
        return 0;
    }
    // Sixty frames a second until every event is fed, as the headless loop plays a script.
    engine::Input::Reset();
    for (int frame = 0; !replay.finished() && frame < 100000; ++frame) {
        const double now = frame / 60.0;
        replay.Feed(now);
        engine::Input::BeginFrame(static_cast<float>(now));
        for (int i = 0; i < engine::Input::touchCount(); ++i) engine::Input::GetTouch(i);
    }
    replay.Feed(replay.events().empty() ? 0.0 : replay.events().back().time);
    engine::Input::BeginFrame(0.0f);
    engine::Input::Reset();

    const std::string written = Script(replay);
    engine::TouchReplay again;
    fuzzing::Check(engine::TouchReplay::Parse(written, "written.touches", again, error), "a written script reads back");
    fuzzing::Check(Script(again) == written, "a written script reads back to the same events");
    return 0;
}
