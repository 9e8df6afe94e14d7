#include "engine/services/LocalAttribution.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Resets.h"
#include "engine/services/JsonLine.h"

namespace engine::services {

namespace {

/// Room of the line buffer: an ad record with empty values, or a little more.
constexpr std::size_t LineRoom = 192;
/// Room made in each slot's event name at start-up: the service's names ("af_ads_banner_watched") fit.
constexpr std::size_t NameRoom = 32;

/// `to` = `from`, keeping the buffers of `to` when both have the same names in the same order
/// (the same kind of event as before): then only the values are copied over.
void AssignParameters(Attribution::Parameters& to, const Attribution::Parameters& from) {
    const bool sameNames = to.size() == from.size() &&
                           std::equal(to.begin(), to.end(), from.begin(),
                                      [](const auto& a, const auto& b) { return a.first == b.first; });
    if (!sameNames) {
        to = from;
        return;
    }
    auto source = from.begin();
    for (auto& [name, value] : to) value.assign((source++)->second);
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
    for (Event& slot : memory_.Spares()) slot.name.reserve(NameRoom);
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
