#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/FileWriter.h"

namespace FlowTests {

/// A persistent data folder of its own while it lives (the saves go there), removed afterwards.
class TempDataFolder {
public:
    TempDataFolder()
        : folder_(std::filesystem::temp_directory_path() /
                  ("convoy-flow-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++))),
          previous_(engine::Application::persistentDataPath()) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        engine::Application::SetPersistentDataPath(folder_);
    }
    ~TempDataFolder() {
        engine::FileWriter::Shared().Flush();  // nothing handed over lands after the folder went
        engine::Application::SetPersistentDataPath(previous_);
        std::filesystem::remove_all(folder_);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    void Write(const std::string& fileName, const std::string& text) const { std::ofstream(folder_ / fileName) << text; }
    /// The file's text once what was handed to the file writer is written; empty when there is no such file.
    std::string Read(const std::string& fileName) const {
        engine::FileWriter::Shared().Flush();
        std::ifstream in(folder_ / fileName);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool Empty() const {
        engine::FileWriter::Shared().Flush();
        return std::filesystem::is_empty(folder_);
    }

private:
    static int& counter() {
        static int next = 0;
        return next;
    }
    std::filesystem::path folder_;
    std::filesystem::path previous_;
};

}  // namespace FlowTests
