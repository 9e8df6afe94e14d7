#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Where a reset stands against others, by their names: it runs after every reset named in `after`
/// and before every one named in `before`. Name only facilities of the same or a lower layer, so
/// the named resets are linked wherever this one is.
struct ResetOrder {
    std::vector<std::string> after{};
    std::vector<std::string> before{};
};

/// A set of named resets, each putting one facility's process-wide state back as a fresh start
/// leaves it. `Run` orders them by their constraints; resets that no constraint orders run by name,
/// so the order does not depend on which library's static initialisers ran first.
class ResetRegistry {
public:
    void Add(std::string name, std::function<void()> reset, ResetOrder order = {});
    /// Runs every reset once, in `order()`. Throws `std::logic_error` naming the fault when the
    /// registry has problems (see `problems`).
    void Run() const;
    /// Names in the order `Run` calls them. Throws like `Run`.
    std::vector<std::string> order() const;
    /// Faults of the registry: a name added twice, a constraint naming a reset nobody added, a cycle.
    std::vector<std::string> problems() const;

private:
    struct Entry {
        std::string name;
        std::function<void()> reset;
        ResetOrder order;
    };
    std::vector<std::size_t> Sorted(std::vector<std::string>* problems) const;
    std::vector<std::size_t> Checked() const;
    std::vector<Entry> entries_;
};

/// The engine's registry of resets: every facility with static state (engine, frameworks, game)
/// registers its reset here from its own .cpp, with a static `Resets::Registrar`, as start-up hooks
/// do. `engine::Simulation` and the test binaries run it, so no test resets a facility by hand.
class Resets {
public:
    static void Register(std::string name, std::function<void()> reset, ResetOrder order = {});
    /// Runs every registered reset in order.
    static void RunAll();
    static const ResetRegistry& registry();

    struct Registrar {
        Registrar(std::string name, std::function<void()> reset, ResetOrder order = {}) {
            Register(std::move(name), std::move(reset), std::move(order));
        }
    };
};

}  // namespace engine
