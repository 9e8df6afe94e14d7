#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/content/Content.h"

namespace TarvoTests {

/// A content folder of its own for one test, opened while it lives and removed afterwards.
class TempContent {
public:
    TempContent() : root_(std::filesystem::temp_directory_path() / ("tarvo-content-" + std::to_string(::getpid()) +
                                                                    "-" + std::to_string(counter()++))) {
        std::filesystem::create_directories(root_ / "resources");
        engine::Content::Initialise(root_);
    }
    ~TempContent() {
        engine::Content::Shutdown();
        std::filesystem::remove_all(root_);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    /// Writes `resources/<name>.asset.json`; call it before the asset is first loaded.
    void WriteAsset(const std::string& name, const std::string& json) const {
        std::ofstream(root_ / "resources" / (name + ".asset.json")) << json;
    }

private:
    static int& counter() {
        static int next = 0;
        return next;
    }
    std::filesystem::path root_;
};

}  // namespace TarvoTests
