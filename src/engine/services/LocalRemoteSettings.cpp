/*
 * Serves settings read from a JSON file in two steps, the way a remote service would deliver them.
 * Starting reads the file at once, but lookups give their fallbacks until the next tick marks the
 * values ready and calls the listeners. A missing or faulty file still leads to that tick, just
 * with no values. Resetting returns to the state before the start, so the file can be read again.
 */
#include "engine/services/LocalRemoteSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/FileSystem.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Resets.h"

namespace engine::services {
namespace {

/// A served value as text: strings as they are, numbers and bools as JSON writes them.
bool ValueText(const nlohmann::json& value, std::string& text) {
    if (value.is_string()) {
        text = value.get<std::string>();
        return true;
    }
    // The number 3 becomes "3" and true becomes "true"; null, arrays and objects are refused.
    if (value.is_number() || value.is_boolean()) {
        text = value.dump();
        return true;
    }
    return false;
}

}  // namespace

LocalRemoteSettings& LocalRemoteSettings::Shared() {
    static LocalRemoteSettings backEnd;
    return backEnd;
}

std::filesystem::path LocalRemoteSettings::RemoteConfigFile() const {
    // A file set by name wins over the one in the data folder.
    return file_.empty() ? Application::persistentDataPath() / FileName : file_;
}

void LocalRemoteSettings::Start() {
    if (started_) return;
    // Set before reading, so a failed read is not repeated by a later call and the tick still
    // follows.
    started_ = true;
    const std::filesystem::path path = RemoteConfigFile();
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) {
        // The data folder's file is optional; a file asked for by name is not.
        if (!file_.empty()) Log::Error("Remote settings: " + path.string() + ": no such file; no remote values are used");
        return;
    }
    // Reading stores values as it goes, so an error at the third key leaves two behind; all are
    // cleared to make the file count whole or not at all.
    if (const std::string error = Read(path); !error.empty()) {
        configs_.clear();
        abTestId_.clear();
        abVariantId_.clear();
        Log::Error("Remote settings: " + path.string() + ": " + error + "; no remote values are used");
    }
}

std::string LocalRemoteSettings::Read(const std::filesystem::path& path) {
    const std::optional<std::string> text = FileSystem::ReadAll(path);
    if (!text) return "can't be read";
    std::string error;
    const nlohmann::json root = JsonRead::Text(*text, error);
    if (!error.empty()) return "not valid JSON (" + error + ")";
    if (!root.is_object()) return "expected an object";
    if (const auto configs = root.find("configs"); configs != root.end()) {
        if (!configs->is_object()) return "\"configs\" must be an object of texts";
        for (const auto& [key, value] : configs->items()) {
            std::string valueText;
            if (!ValueText(value, valueText)) return "\"configs\" › \"" + key + "\": expected a text";
            configs_[key] = std::move(valueText);
        }
    }
    // Both ids are optional, but one that is present and not a string, null included, fails the
    // whole file.
    for (const auto& [field, target] : {std::pair{"abTestId", &abTestId_}, std::pair{"abVariantId", &abVariantId_}}) {
        const auto found = root.find(field);
        if (found == root.end()) continue;
        if (!found->is_string()) return std::string("\"") + field + "\": expected a text";
        *target = found->get<std::string>();
    }
    return {};
}

void LocalRemoteSettings::Tick() {
    if (!started_ || ready_) return;
    // Set before the listeners run, so that they can already look up the new values, and so that
    // later ticks do nothing until a reset.
    ready_ = true;
    // A listener may add or remove listeners: walk a copy.
    const std::vector<std::pair<int, Listener>> listeners = listeners_;
    for (const auto& [id, listener] : listeners)
        if (listener) listener();
}

void LocalRemoteSettings::Reset() {
    started_ = false;
    ready_ = false;
    configs_.clear();
    abTestId_.clear();
    abVariantId_.clear();
    // Listeners are dropped too and must be added again after a reset. The id counter runs on, so
    // an old id can't remove a newer listener.
    listeners_.clear();
}

std::string LocalRemoteSettings::GetRemoteConfigsValueAsString(std::string_view key, std::string_view fallback) const {
    // A key missing from the file gives the fallback, just as any key does before the values are
    // ready.
    if (ready_)
        if (const auto found = configs_.find(key); found != configs_.end()) return found->second;
    return std::string(fallback);
}

int LocalRemoteSettings::AddOnRemoteConfigsUpdated(Listener listener) {
    const int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void LocalRemoteSettings::RemoveOnRemoteConfigsUpdated(int id) {
    // An unknown or already removed id changes nothing.
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

namespace {

const Resets::Registrar reset{"engine.services.remote-settings", [] { LocalRemoteSettings::Shared().Reset(); }, {.after = {"engine.scenes"}}};

}  // namespace

}  // namespace engine::services
