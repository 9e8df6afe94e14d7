#include "engine/services/LocalAttribution.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resets.h"

namespace engine::services {

std::string LocalAttribution::Event::ToJsonLine() const {
    nlohmann::ordered_json line;
    line["event"] = name;
    line["params"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) line["params"][key] = value;
    // Replacement characters for bad UTF-8: a parameter from outside never breaks the line.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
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
    Event event{std::string(eventName), parameters};
    if (!tracking_) {
        Log::Warning("Attribution: event \"" + event.name + "\" dropped, tracking has not begun");
        return;
    }
    file_.Append(event.ToJsonLine());
    events_.push_back(std::move(event));
}

void LocalAttribution::Reset() {
    devKey_.clear();
    appId_.clear();
    tracking_ = false;
    events_.clear();
}

namespace {

const Resets::Registrar reset{"engine.services.attribution", [] { LocalAttribution::Shared().Reset(); }, {.after = {"engine.scenes"}}};

}  // namespace

}  // namespace engine::services
