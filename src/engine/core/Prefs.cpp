#include "engine/core/Prefs.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/FileSystem.h"
#include "engine/core/FileWriter.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

struct State {
    bool loaded = false;
    Json values = Json::object();
};

State& state() {
    static State instance;
    return instance;
}

std::filesystem::path PrefsPath() { return Application::persistentDataPath() / "prefs.json"; }

/// Reads the file once. A damaged file is kept aside as "prefs.json.bad" (or .bad.1, … — never overwritten and
/// lost) and the settings start empty.
Json& values() {
    State& s = state();
    if (s.loaded) return s.values;
    s.loaded = true;
    s.values = Json::object();
    const auto path = PrefsPath();
    FileWriter::Shared().Flush();  // a change handed over before an `Unload` is read back
    const auto text = FileSystem::ReadAll(path);
    if (!text) return s.values;
    std::string reason;
    Json parsed = JsonRead::Text(*text, reason);
    if (parsed.is_object()) {
        s.values = std::move(parsed);
        return s.values;
    }
    if (reason.empty()) reason = "not a JSON object";
    std::string error;
    if (const auto aside = FileSystem::SetAside(path, error))
        Log::Error(Log::Format("{0}: {1}; kept as {2} and starting with empty settings", path.string(), reason,
                               aside->string()));
    else
        Log::Error(Log::Format("{0}: {1}, and it can't be moved aside ({2}); starting with empty settings, the file "
                               "is left as it is until the next change",
                               path.string(), reason, error));
    return s.values;
}

// The pointer leads into the shared settings, so use it before anything changes or unloads them.
const Json* Find(std::string_view key) {
    const Json& all = values();
    auto it = all.find(key);
    return it == all.end() ? nullptr : &*it;
}

void Store(std::string_view key, Json value) {
    values()[std::string(key)] = std::move(value);
    Prefs::Save();
}

}  // namespace

int Prefs::GetInt(std::string_view key, int fallback) {
    const Json* v = Find(key);
    if (!v || !v->is_number_integer()) return fallback;
    // Positive numbers are stored unsigned, negative ones signed; each is checked in its own width.
    const bool inRange = v->is_number_unsigned()
                             ? v->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                             : v->get<std::int64_t>() >= INT_MIN && v->get<std::int64_t>() <= INT_MAX;
    if (!inRange) {
        Log::Error(Log::Format("{0}: \"{1}\" holds {2}, outside the int range; using {3}", PrefsPath().string(), key,
                               v->dump(), fallback));
        return fallback;
    }
    return v->get<int>();
}

float Prefs::GetFloat(std::string_view key, float fallback) {
    const Json* v = Find(key);
    if (!v || !v->is_number()) return fallback;
    // A double past the float range has no float value: refuse it rather than read an infinity.
    const double stored = v->get<double>();
    if (!(std::fabs(stored) <= static_cast<double>(FLT_MAX))) {
        Log::Error(Log::Format("{0}: \"{1}\" holds {2}, outside the float range; using {3}", PrefsPath().string(), key,
                               v->dump(), fallback));
        return fallback;
    }
    return static_cast<float>(stored);
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
    const Json* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

void Prefs::SetInt(std::string_view key, int value) { Store(key, value); }
void Prefs::SetFloat(std::string_view key, float value) {
    // JSON has no infinity or NaN: stored, it would read back as a missing value.
    if (!std::isfinite(value)) {
        Log::Error(Log::Format("Prefs: \"{0}\" not set to {1}, which is not a finite number", key, value));
        return;
    }
    Store(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) { Store(key, std::string(value)); }
bool Prefs::HasKey(std::string_view key) { return Find(key) != nullptr; }

void Prefs::DeleteKey(std::string_view key) {
    // Deleting a key that isn't there leaves the file untouched.
    if (values().erase(std::string(key)) > 0) Save();
}

void Prefs::DeleteAll() {
    // `values()` loads first even though the result is discarded, so a damaged file is still moved
    // aside before the save replaces it.
    values() = Json::object();
    Save();
}

void Prefs::Save() {
    // Text that isn't UTF-8 is written with replacement characters instead of failing every later save.
    const std::string text = values().dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    FileWriter::Shared().Replace(PrefsPath(), text);
}

// Clears `loaded` along with the values, so the next access reads the file again; nothing is
// written here, and a change whose save failed is dropped.
void Prefs::Unload() { state() = State{}; }

}  // namespace engine
