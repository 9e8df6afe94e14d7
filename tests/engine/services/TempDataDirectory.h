#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/FileWriter.h"

namespace ServicesTests {

/// A persistent data folder of its own for one test, in use while it lives and removed afterwards
/// (the folder in use before comes back).
class TempDataDirectory {
public:
    TempDataDirectory()
        : previous_(engine::Application::persistentDataPath()),
          root_(std::filesystem::temp_directory_path() /
                ("convoy-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++))) {
        std::filesystem::create_directories(root_);
        engine::Application::SetPersistentDataPath(root_);
    }
    ~TempDataDirectory() {
        engine::FileWriter::Shared().Flush();  // nothing handed over lands after the folder went
        engine::Application::SetPersistentDataPath(previous_);
        std::filesystem::remove_all(root_);
    }
    TempDataDirectory(const TempDataDirectory&) = delete;
    TempDataDirectory& operator=(const TempDataDirectory&) = delete;

    const std::filesystem::path& root() const { return root_; }

    /// The lines of `name` in the folder once what was handed to the file writer is written, without
    /// their newlines; none when it does not exist.
    std::vector<std::string> Lines(const std::string& name) const {
        engine::FileWriter::Shared().Flush();
        std::vector<std::string> lines;
        std::ifstream in(root_ / name);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

private:
    static int& counter() {
        static int next = 0;
        return next;
    }
    std::filesystem::path previous_;
    std::filesystem::path root_;
};

}  // namespace ServicesTests
