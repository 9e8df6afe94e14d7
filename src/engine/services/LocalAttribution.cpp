#include "engine/services/LocalAttribution.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Resets.h"
#include "engine/services/JsonLine.h"

namespace engine::services {

namespace {

/// Room of the line buffer: an ad record with empty values, or a little more.
constexpr std::size_t LineRoom = 192;
/// Room made in each slot's event name and entry names at start-up: the service's names
/// ("af_ads_banner_watched", "af_ad_unit_identifier") fit.
constexpr std::size_t NameRoom = 32;
/// Entries made in each slot at start-up: those of an ad record (sent at every banner re-request and
/// ad shown, by far the commonest event), whose names then only have their values copied over.
constexpr std::array<std::string_view, 4> AdRecordNames = {"af_ad_unit_identifier", "af_country_code",
                                                           "af_network_name", "af_placement"};

/// `to` = `from`, keeping the buffers of `to`. With the same names in the same order (the same kind
/// of event as before) only the values are copied over; otherwise the entries of `to` are taken out
/// into `spares` and entries from there are given the new names and values, so the entries an event
/// with few parameters gives up serve the next slot that needs more, and the heap is asked only when
/// there are more entries in use than ever before.
void AssignParameters(Attribution::Parameters& to, const Attribution::Parameters& from,
                      std::vector<Attribution::Parameters::node_type>& spares) {
    const bool sameNames = to.size() == from.size() &&
                           std::equal(to.begin(), to.end(), from.begin(),
                                      [](const auto& a, const auto& b) { return a.first == b.first; });
    if (sameNames) {
        auto source = from.begin();
        for (auto& [name, value] : to) value.assign((source++)->second);
        return;
    }
    while (!to.empty()) spares.push_back(to.extract(to.begin()));
    for (const auto& [name, value] : from) {
        if (spares.empty()) {
            to.emplace(name, value);
            continue;
        }
        Attribution::Parameters::node_type entry = std::move(spares.back());
        spares.pop_back();
        entry.key().assign(name);
        entry.mapped().assign(value);
        to.insert(std::move(entry));
    }
}

}  // namespace

void LocalAttribution::Event::WriteJsonLine(std::string& line) const {
    line.clear();
    line += '{';
    AppendJsonKey(line, "event");
    AppendJsonString(line, name);
    AppendJsonKey(line, "params");
    line += '{';
    for (const auto& [key, value] : parameters) {
        AppendJsonKey(line, key);
        AppendJsonString(line, value);
    }
    line += "}}";
}

std::string LocalAttribution::Event::ToJsonLine() const {
    std::string line;
    WriteJsonLine(line);
    return line;
}

LocalAttribution::LocalAttribution() {
    for (Event& slot : memory_.Spares()) {
        slot.name.reserve(NameRoom);
        for (const std::string_view name : AdRecordNames) {
            // Every entry's name gets the same room, whichever name it holds later.
            std::string key;
            key.reserve(NameRoom);
            key.assign(name);
            slot.parameters.emplace(std::move(key), std::string());
        }
    }
    spareEntries_.reserve(MemoryCapacity * AdRecordNames.size());
    line_.reserve(LineRoom);
}

LocalAttribution& LocalAttribution::Shared() {
    static LocalAttribution backEnd;
    return backEnd;
}

void LocalAttribution::Start(std::string_view devKey, std::string_view appId) {
    devKey_ = devKey;
    appId_ = appId;
    if (devKey_.empty()) Log::Warning("Attribution: started without a developer key");
}

void LocalAttribution::StartTracking() { tracking_ = true; }

void LocalAttribution::SendEvent(std::string_view eventName, const Parameters& parameters) {
    if (!tracking_) {
        Log::Warning("Attribution: event \"" + std::string(eventName) + "\" dropped, tracking has not begun");
        return;
    }
    Event& event = memory_.Next();
    event.name = eventName;
    AssignParameters(event.parameters, parameters, spareEntries_);
    event.WriteJsonLine(line_);
    file_.Append(line_);
}

void LocalAttribution::Reset() {
    devKey_.clear();
    appId_.clear();
    tracking_ = false;
    memory_.Clear();
}

namespace {

const Resets::Registrar reset{"engine.services.attribution", [] { LocalAttribution::Shared().Reset(); }, {.after = {"engine.scenes"}}};

}  // namespace

}  // namespace engine::services
