#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Functions that run once before the first scene loads, lowest order first (ties: registration
/// order). Frameworks register their auto-created objects here, usually from a static
/// `StartupHooks::Registrar` in the file that defines them.
class StartupHooks {
public:
    static void Register(std::string name, std::function<void()> hook, int order = 0);
    /// Runs every registered hook not yet run (the boot calls it before loading `Main`).
    static void RunAll();
    /// Names of the registered hooks, in the order they run.
    static std::vector<std::string> names();
    /// Lets every hook run again on the next `RunAll` (tests).
    static void ResetRun();

    struct Registrar {
        Registrar(std::string name, std::function<void()> hook, int order = 0) {
            Register(std::move(name), std::move(hook), order);
        }
    };
};

}  // namespace engine
