#pragma once
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/services/AnalyticsEvent.h"
#include "engine/services/EventLogFile.h"
#include "engine/services/EventMemory.h"
#include "engine/services/GameAnalytics.h"

namespace engine::services {

/// The local back-end of the game-analytics service: each event is appended as one JSON line to
/// "analytics.jsonl" in the application's persistent data folder (read at each event, so a changed
/// folder takes effect at once) and the newest `MemoryCapacity` are kept in memory for tests and
/// tools. Formatting and keeping an event allocate nothing: the line is written into one reused
/// buffer, and the slots in memory are made at start-up with room for the game's event names.
class LocalGameAnalytics final : public GameAnalytics {
public:
    static constexpr std::string_view FileName = "analytics.jsonl";
    static constexpr std::size_t MemoryCapacity = 512;

    LocalGameAnalytics();

    /// The one back-end of the application.
    static LocalGameAnalytics& Shared();

    void AddProgressionEvent(ProgressionStatus status, std::string_view progression01,
                             std::string_view progression02 = {}) override;
    void AddDesignEvent(std::string_view eventId, std::optional<double> value = {}) override;
    void AddAdEvent(AdAction action, AdType adType, std::string_view adSdkName,
                    std::string_view adPlacement) override;

    /// Every event recorded since the start or the last `Clear`, oldest first.
    const std::vector<AnalyticsEvent>& Events() const { return memory_.Events(); }
    /// Forgets the events in memory; the file keeps its lines.
    void Clear();

private:
    /// A cleared slot kept as the newest event, its strings' buffers kept from an earlier event.
    AnalyticsEvent& NextSlot(std::string_view category);
    /// Appends the newest event to the file.
    void Record();

    EventMemory<AnalyticsEvent> memory_{MemoryCapacity};
    std::string line_;
    EventLogFile file_{std::string(FileName)};
};

}  // namespace engine::services
