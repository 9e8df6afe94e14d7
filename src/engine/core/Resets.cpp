/*
 * Collects named resets and works out a running order from their before and after constraints.
 * Each query or run sorts the entries afresh, so registration only stores them and faults show up
 * later. Running and listing the order go through a check that throws on a fault, while the list
 * of problems is returned without throwing. One process-wide registry serves the static interface.
 */
#include "engine/core/Resets.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace engine {

void ResetRegistry::Add(std::string name, std::function<void()> reset, ResetOrder order) {
    entries_.push_back(Entry{std::move(name), std::move(reset), std::move(order)});
}

// Returns indices into entries_, and leaves out resets stuck behind a cycle. `problems` must not
// be null, as faults are appended through it.
std::vector<std::size_t> ResetRegistry::Sorted(std::vector<std::string>* problems) const {
    // The first entry with a name keeps it, so constraints naming a duplicate link to the earlier
    // one.
    std::map<std::string, std::size_t> byName;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!byName.emplace(entries_[i].name, i).second)
            problems->push_back("reset \"" + entries_[i].name + "\" is registered twice");

    // Edge a -> b: a runs before b.
    std::vector<std::vector<std::size_t>> next(entries_.size());
    // Counts the links into each reset that are still unmet. A constraint stated twice, or from
    // both sides, adds two links and is counted down twice, so it does no harm.
    std::vector<int> waiting(entries_.size(), 0);
    const auto link = [&](std::size_t first, std::size_t then) {
        next[first].push_back(then);
        ++waiting[then];
    };
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        for (const auto* names : {&e.order.after, &e.order.before})
            for (const std::string& other : *names) {
                const auto found = byName.find(other);
                if (found == byName.end()) {
                    problems->push_back("reset \"" + e.name + "\" is ordered against \"" + other +
                                        "\", which is not registered");
                    continue;
                }
                if (names == &e.order.after)
                    link(found->second, i);
                else
                    link(i, found->second);
            }
    }

    // Kahn's algorithm, always taking the ready reset with the smallest name.
    const auto byNameDesc = [&](std::size_t a, std::size_t b) { return entries_[a].name > entries_[b].name; };
    std::vector<std::size_t> ready;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (waiting[i] == 0) ready.push_back(i);
    std::vector<std::size_t> sorted;
    while (!ready.empty()) {
        // Sorted in descending order so the smallest name is at the back and cheap to take: with
        // a, c and b ready, the list becomes c, b, a and a runs next. Sorting is repeated because
        // finished resets release new ones.
        std::sort(ready.begin(), ready.end(), byNameDesc);
        const std::size_t i = ready.back();
        ready.pop_back();
        sorted.push_back(i);
        for (std::size_t then : next[i])
            if (--waiting[then] == 0) ready.push_back(then);
    }
    if (sorted.size() < entries_.size()) {
        std::string cycle;
        // A reset still waiting is on a cycle or comes after one, so the message can name both.
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (waiting[i] > 0) cycle += (cycle.empty() ? "\"" : ", \"") + entries_[i].name + "\"";
        problems->push_back("resets ordered in a cycle: " + cycle);
    }
    return sorted;
}

std::vector<std::string> ResetRegistry::problems() const {
    std::vector<std::string> result;
    Sorted(&result);
    return result;
}

std::vector<std::size_t> ResetRegistry::Checked() const {
    std::vector<std::string> faults;
    std::vector<std::size_t> sorted = Sorted(&faults);
    // Only the first fault is thrown, and before Run has called a single reset.
    if (!faults.empty()) throw std::logic_error("engine resets: " + faults.front());
    return sorted;
}

std::vector<std::string> ResetRegistry::order() const {
    std::vector<std::string> names;
    for (std::size_t i : Checked()) names.push_back(entries_[i].name);
    return names;
}

void ResetRegistry::Run() const {
    // An exception from a reset leaves the later ones uncalled.
    for (std::size_t i : Checked()) entries_[i].reset();
}

namespace {

ResetRegistry& global() {
    // Created on first use, because registrars in other source files may run before this file's
    // statics are initialised.
    static ResetRegistry instance;
    return instance;
}

}  // namespace

void Resets::Register(std::string name, std::function<void()> reset, ResetOrder order) {
    global().Add(std::move(name), std::move(reset), std::move(order));
}

void Resets::RunAll() { global().Run(); }

const ResetRegistry& Resets::registry() { return global(); }

}  // namespace engine
