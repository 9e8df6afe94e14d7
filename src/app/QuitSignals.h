#pragma once

namespace app {

/// While it lives, SIGINT and SIGTERM ask the application to quit (`engine::Application::Quit`):
/// the run ends after the frame it is in and goes through the normal shutdown, which writes out
/// saves and logs. Each handler runs once: a second signal takes the default action and ends the
/// process at once (for a shutdown that hangs). Made before the display opens and the game boots,
/// so that a signal during either also ends the run; the previous handlers come back at the end.
class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    /// The signal that asked to quit ("SIGTERM"), or nullptr when none came.
    static const char* Received();
};

}  // namespace app
