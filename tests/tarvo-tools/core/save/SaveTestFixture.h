#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/FileWriter.h"
#include "engine/core/Log.h"

/// A fresh persistent data folder for each test, and the log lines the test produced.
class SaveTest : public testing::Test {
protected:
    SaveTest() {
        folder = std::filesystem::temp_directory_path() /
                 ("convoy-save-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        previousPath = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(folder);
    }
    ~SaveTest() override {
        engine::FileWriter::Shared().Flush();  // nothing handed over lands after the folder went
        engine::Application::SetPersistentDataPath(previousPath);
        std::filesystem::remove_all(folder);
    }

    std::string PathOf(const std::string& fileName) const { return (folder / fileName).string(); }
    void WriteFile(const std::string& fileName, const std::string& text) const { std::ofstream(folder / fileName) << text; }
    /// The file's text once the saves handed over are written.
    std::string ReadFile(const std::string& fileName) const {
        engine::FileWriter::Shared().Flush();
        std::ifstream in(folder / fileName);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    /// Whether the file is there once the saves handed over are written.
    bool Exists(const std::string& fileName) const {
        engine::FileWriter::Shared().Flush();
        return std::filesystem::exists(folder / fileName);
    }

    std::filesystem::path folder;
    std::filesystem::path previousPath;
    engine::LogCapture log;
};
