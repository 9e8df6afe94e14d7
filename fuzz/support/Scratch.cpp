/*
 * Provides a folder per process, writes files and sample content for the fuzz targets, and aborts
 * when a check fails. The folder is made by the first ScratchFolder call and its path is kept in a
 * static. WriteFile reports a failed write through Check, so a run does not go on with a partly
 * written input.
 */
#include "support/Scratch.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

namespace fuzzing {

const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::error_code error;
        const std::filesystem::path shared = "/dev/shm";
        // With an error code, is_directory answers false for a missing /dev/shm instead of
        // throwing, and the system's temporary folder is used.
        const std::filesystem::path base =
            std::filesystem::is_directory(shared, error) ? shared : std::filesystem::temp_directory_path();
        std::filesystem::path own = base / ("convoy-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(own);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return own;
    }();
    return folder;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings out write errors that would otherwise surface only in the stream's
    // destructor, which reports nothing.
    Check(static_cast<bool>(out.flush()), "the fuzz input could be written to the scratch folder");
}

std::filesystem::path WriteContentFolder() {
    const std::filesystem::path root = ScratchFolder() / "assets";
    // The Probe's "object" refers to the child by its id "c", and that child is itself an instance
    // of template u.
    WriteFile(root / "templates/t.template.json",
              R"({"id": "r", "name": "T", "components": [{"type": "fuzzing::Probe", "object": {"ref": "c"}}],
                  "children": [{"id": "c", "template": "u"}]})");
    WriteFile(root / "templates/u.template.json", R"({"name": "U", "rectTransform": {"sizeDelta": [4, 4]}})");
    WriteFile(root / "templates/self.template.json", R"({"name": "S", "children": [{"template": "self"}]})");
    WriteFile(root / "resources/S.asset.json", R"({"type": "fuzzing::Settings", "count": 2, "spawn": {"template": "t"}})");
    WriteFile(root / "resources/Loop.asset.json", R"({"type": "fuzzing::Settings", "next": {"asset": "Loop"}})");
    return root;
}

void Check(bool holds, std::string_view what) {
    if (holds) return;
    // A string_view need not end in a null character, so its length is passed along.
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    // abort skips the atexit handlers, so a failed run leaves its scratch folder behind.
    std::abort();
}

}  // namespace fuzzing
