#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/content/Content.h"

namespace ConvoyTesting {

/// A content folder of its own for one test (resources and templates), opened while it lives and
/// removed afterwards.
class GameContent {
public:
    GameContent()
        : root_(std::filesystem::temp_directory_path() /
                ("convoy-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++))) {
        std::filesystem::create_directories(root_ / "resources");
        std::filesystem::create_directories(root_ / "templates");
        engine::Content::Initialise(root_);
    }
    ~GameContent() {
        engine::Content::Shutdown();
        std::filesystem::remove_all(root_);
    }
    GameContent(const GameContent&) = delete;
    GameContent& operator=(const GameContent&) = delete;

    /// Writes `resources/<name>.asset.json`; call it before the asset is first loaded.
    void WriteAsset(const std::string& name, const std::string& json) const { Write(root_ / "resources" / (name + ".asset.json"), json); }
    /// Writes `templates/<path>.template.json`; call it before the template is first loaded.
    void WriteTemplate(const std::string& path, const std::string& json) const {
        Write(root_ / "templates" / (path + ".template.json"), json);
    }

private:
    static void Write(const std::filesystem::path& file, const std::string& json) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }
    static int& counter() {
        static int next = 0;
        return next;
    }
    std::filesystem::path root_;
};

}  // namespace ConvoyTesting
