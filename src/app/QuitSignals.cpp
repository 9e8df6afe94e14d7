#include "app/QuitSignals.h"

#include <atomic>
#include <csignal>

#include "engine/core/Application.h"

namespace app {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM};

/// The last signal that asked to quit, 0 before one came. Written by the handler: lock-free.
std::atomic<int> received{0};
static_assert(std::atomic<int>::is_always_lock_free);

struct sigaction previous[std::size(kSignals)];

/// Only async-signal-safe work: two stores of lock-free atomics.
void OnQuitSignal(int signal) {
    received.store(signal, std::memory_order_relaxed);
    engine::Application::Quit();
}

}  // namespace

QuitSignals::QuitSignals() {
    received.store(0, std::memory_order_relaxed);
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART: a file write or sync interrupted by the signal carries on rather than failing.
    // SA_RESETHAND: the handler runs once, a second signal ends the process.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &action, &previous[i]);
}

QuitSignals::~QuitSignals() {
    for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &previous[i], nullptr);
}

const char* QuitSignals::Received() {
    switch (received.load(std::memory_order_relaxed)) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        default: return nullptr;
    }
}

}  // namespace app
