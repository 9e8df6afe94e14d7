#pragma once
#include <string>
#include <string_view>

namespace engine {

/// The engine's stored settings: small int, float and string values by key, kept in "prefs.json"
/// in the persistent data folder. Loaded on first use; every change is handed at once to the file
/// writer, which replaces the file atomically off the frame.
class Prefs {
public:
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Hands the file over to be written (every setter already does; kept for callers that batch).
    static void Save();
    /// Forgets what is in memory; the next use reads the file again (tests, data-folder changes).
    static void Unload();
};

}  // namespace engine
