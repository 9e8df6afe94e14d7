// Feeds arbitrary bytes as "prefs.json" to the stored settings, makes the reads a launch makes, then
// one change (which writes the file back) and reads the written file again: whatever the first
// read kept must come back from the second, and the file it wrote must not be refused.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "support/Scratch.h"

namespace {

/// Keys the game and the frameworks store, plus short ones the fuzzer finds easily.
constexpr std::string_view kKeys[] = {"SessionCount", "Level", "Sound", "a", "b", ""};

struct Readings {
    int integers[std::size(kKeys)];
    float floats[std::size(kKeys)];
    std::string texts[std::size(kKeys)];
    bool present[std::size(kKeys)];
};

Readings ReadAll() {
    Readings readings;
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        readings.integers[i] = engine::Prefs::GetInt(kKeys[i], -7);
        readings.floats[i] = engine::Prefs::GetFloat(kKeys[i], -7.0f);
        readings.texts[i] = engine::Prefs::GetString(kKeys[i], "fallback");
        readings.present[i] = engine::Prefs::HasKey(kKeys[i]);
    }
    return readings;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Application::SetPersistentDataPath(fuzzing::ScratchFolder() / "data");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = engine::Application::persistentDataPath();
    std::filesystem::remove_all(folder);
    fuzzing::WriteFile(folder / "prefs.json", std::string_view(reinterpret_cast<const char*>(data), size));
    engine::Prefs::Unload();
    const Readings first = ReadAll();
    engine::Prefs::SetInt("fuzz.written", 1);

    engine::Prefs::Unload();
    fuzzing::Check(engine::Prefs::GetInt("fuzz.written", 0) == 1, "the change just written reads back");
    const Readings second = ReadAll();
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        fuzzing::Check(first.integers[i] == second.integers[i], "an int setting survives the write-back");
        fuzzing::Check(first.floats[i] == second.floats[i], "a float setting survives the write-back");
        fuzzing::Check(first.texts[i] == second.texts[i], "a text setting survives the write-back");
        fuzzing::Check(first.present[i] == second.present[i], "a key survives the write-back");
    }
    std::error_code ignored;
    fuzzing::Check(!std::filesystem::exists(folder / "prefs.json.bad.1", ignored),
                   "the file written back is not set aside on the next read");
    engine::Prefs::Unload();
    return 0;
}
