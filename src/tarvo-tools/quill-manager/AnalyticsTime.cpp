#include "tarvo-tools/quill-manager/AnalyticsTime.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "tarvo-tools/core/patterns/SingletonRegistry.h"

namespace TarvoTools::QuillManager {
namespace {

/// The most one frame may add to the session.
constexpr double MaxSecondsPerFrame = 1.0;

}  // namespace

AnalyticsTime* AnalyticsTime::Current() {
    if (!Instance() && !engine::Application::isQuitting())
        Core::DesignPatterns::SingletonRegistry::CreateAutoInitializedOf<AnalyticsTime>();
    return Instance();
}

float AnalyticsTime::CurrentSessionPlaytime() {
    const AnalyticsTime* time = Current();
    return time ? time->SessionPlaytime() : 0.0f;
}

void AnalyticsTime::Start() { previousDateTimeNow = engine::WallClock::Now(); }

void AnalyticsTime::Update() {
    const DateTime now = engine::WallClock::Now();
    timeSpan = now - previousDateTimeNow;
    previousDateTimeNow = now;
    // A wall clock set back (by the user or the network) must not take played time away.
    sessionPlaytime += std::clamp(timeSpan.count(), 0.0, MaxSecondsPerFrame);
}

}  // namespace TarvoTools::QuillManager

TARVO_SINGLETON_AUTO_INITIALIZE(TarvoTools::QuillManager::AnalyticsTime);
