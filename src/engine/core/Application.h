#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

/// The running application: where its data lives, its version, and its quit and focus life.
class Application {
public:
    /// The folder for saves, stored settings and event logs; set by the command line, created on
    /// first write.
    static const std::filesystem::path& persistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);
    /// The default data folder: $XDG_DATA_HOME/convoy, else ~/.local/share/convoy.
    static std::filesystem::path DefaultPersistentDataPath();

    /// The version string of the build.
    static const std::string& version();

    /// Asks the loop to stop after the current frame. Safe in a signal handler: it only sets a
    /// lock-free flag.
    static void Quit();
    /// True once `Quit` was called: the loop ends after its frame, and loops that content can make
    /// long (track and decor filling, pool filling) stop early so that the frame ends soon.
    static bool quitRequested();
    /// True from the moment quitting begins (`RaiseQuit`); singletons create nothing more then.
    static bool isQuitting();
    /// Runs when the application quits, after every component's `OnApplicationQuit`.
    static int AddQuitHook(std::function<void()> hook);
    static int AddFocusHook(std::function<void(bool)> hook);
    static void RemoveHook(int id);

    /// Loop only: raises application quit (components' `OnApplicationQuit`, then the hooks).
    static void RaiseQuit();
    /// Loop only: reports a focus change to components and hooks.
    static void RaiseFocus(bool hasFocus);
    static bool isFocused();
    /// Back to the state at start-up (tests); the data path is kept.
    static void Reset();
};

}  // namespace engine
