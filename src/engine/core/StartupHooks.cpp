#include "engine/core/StartupHooks.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct Hook {
    std::string name;
    std::function<void()> run;
    int order;
    bool done = false;
};

std::vector<Hook>& hooks() {
    static std::vector<Hook> instance;
    return instance;
}

}  // namespace

void StartupHooks::Register(std::string name, std::function<void()> hook, int order) {
    auto& list = hooks();
    Hook entry{std::move(name), std::move(hook), order};
    // Stable by order: after every hook of the same or a lower order.
    auto at = std::upper_bound(list.begin(), list.end(), order, [](int o, const Hook& h) { return o < h.order; });
    list.insert(at, std::move(entry));
}

void StartupHooks::RunAll() {
    // A hook may register more hooks, even of a lower order: walk again until none is left.
    auto& list = hooks();
    for (bool ran = true; ran;) {
        ran = false;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].done) continue;
            list[i].done = true;
            ran = true;
            const auto run = list[i].run;
            run();
        }
    }
}

std::vector<std::string> StartupHooks::names() {
    std::vector<std::string> result;
    for (const Hook& h : hooks()) result.push_back(h.name);
    return result;
}

void StartupHooks::ResetRun() {
    for (Hook& h : hooks()) h.done = false;
}

}  // namespace engine
