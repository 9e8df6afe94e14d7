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
/// Room made in each slot's event name at start-up: the service's names ("af_ads_banner_watched") fit.
constexpr std::size_t NameRoom = 32;
/// Entries made in each slot at start-up: those of an ad record (sent at every banner re-request and
/// ad shown, by far the commonest event), whose names then only have their values copied over.
constexpr std::array<std::string_view, 4> AdRecordNames = {"af_ad_unit_identifier", "af_country_code",
                                                           "af_network_name", "af_placement"};

/// `to` = `from`, keeping the buffers of `to`. With the same names in the same order (the same kind
/// of event as before) only the values are copied over; otherwise the entries of `to` are taken out
/// and given the new names and values, so a slot that held another kind of event allocates only for
/// the entries it lacks.
void AssignParameters(Attribution::Parameters& to, const Attribution::Parameters& from) {
    const bool sameNames = to.size() == from.size() &&
                           std::equal(to.begin(), to.end(), from.begin(),
                                      [](const auto& a, const auto& b) { return a.first == b.first; });
    if (sameNames) {
        auto source = from.begin();
        for (auto& [name, value] : to) value.assign((source++)->second);
        return;
    }
    constexpr std::size_t ReusedEntries = 8;
    std::array<Attribution::Parameters::node_type, ReusedEntries> entries;
    std::size_t held = 0;
    while (!to.empty() && held < ReusedEntries) entries[held++] = to.extract(to.begin());
    to.clear();
    for (const auto& [name, value] : from) {
        if (held == 0) {
            to.emplace(name, value);
            continue;
        }
        Attribution::Parameters::node_type& entry = entries[--held];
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
        for (const std::string_view name : AdRecordNames) slot.parameters.emplace(name, std::string());
    }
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
    AssignParameters(event.parameters, parameters);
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
