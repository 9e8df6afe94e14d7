#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Attribution.h"
#include "engine/services/EventLogFile.h"
#include "engine/services/EventMemory.h"

namespace engine::services {

/// The local back-end of the attribution service: each event sent while tracking is appended as one
/// line `{"event": "af_app_session", "params": {"af_session": ""}}` to "attribution.jsonl" in the
/// persistent data folder and kept in memory for tests and tools. An event sent before tracking has
/// begun is dropped with a warning, as the service would. The line is written into one reused
/// buffer, and the newest `MemoryCapacity` events at most are kept (the oldest half is dropped when
/// full) in slots that are reused: formatting and keeping an event with the parameter names of the
/// earlier one in its slot allocate nothing, and a long session's memory stays bounded.
class LocalAttribution final : public Attribution {
public:
    static constexpr std::string_view FileName = "attribution.jsonl";
    static constexpr std::size_t MemoryCapacity = 16;

    /// One sent event.
    struct Event {
        std::string name;
        Parameters parameters;
        /// The event's line of "attribution.jsonl", without newline.
        std::string ToJsonLine() const;
        /// The same line written into `line` (its old text replaced), which keeps its capacity.
        void WriteJsonLine(std::string& line) const;
        bool operator==(const Event&) const = default;
    };

    LocalAttribution();
    static LocalAttribution& Shared();

    void Start(std::string_view devKey, std::string_view appId) override;
    void StartTracking() override;
    bool IsStopped() const override { return !tracking_; }
    void SendEvent(std::string_view eventName, const Parameters& parameters) override;

    /// Whether `Start` was called with a developer key.
    bool IsConfigured() const { return !devKey_.empty(); }
    const std::string& AppId() const { return appId_; }
    /// Every event sent since the start or the last `Reset`, oldest first.
    const std::vector<Event>& Events() const { return memory_.Events(); }
    /// Back to not started, events in memory forgotten (the file keeps its lines).
    void Reset();

private:
    EventLogFile file_{std::string(FileName)};
    std::string devKey_;
    std::string appId_;
    bool tracking_ = false;
    EventMemory<Event> memory_{MemoryCapacity};
    /// Parameter entries given up by events with fewer parameters than their slot held, kept for the
    /// next event that needs more.
    std::vector<Parameters::node_type> spareEntries_;
    std::string line_;
};

}  // namespace engine::services
