/*
 * Turns a run's figures into JSON text and writes it to disk, passing on the file system's error
 * text.
 */
#include "app/Report.h"

#include <nlohmann/json.hpp>

#include "engine/core/FileSystem.h"

namespace app {

// The default `nlohmann::json` object sorts its keys, so the output starts with `frames` whatever
// the order here. `dump(2)` indents by two spaces.
std::string ToJson(const Report& r) {
    const nlohmann::json json = {{"levelsPlayed", r.levelsPlayed},         {"won", r.won},
                                 {"lost", r.lost},                         {"level", r.level},
                                 {"frames", r.frames},                     {"simulatedSeconds", r.simulatedSeconds},
                                 {"wallSeconds", r.wallSeconds}};
    return json.dump(2) + "\n";
}

std::string WriteReport(const std::filesystem::path& path, const Report& report) {
    return engine::FileSystem::WriteAtomic(path, ToJson(report));
}

}  // namespace app
