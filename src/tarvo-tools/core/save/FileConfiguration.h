#pragma once
#include <filesystem>
#include <string>

namespace TarvoTools::Core::Save {

/// How `FileConfiguration::directory` is read.
enum class DirectoryMode {
    RelativeToPersistentDataPath = 0,  ///< a sub-folder of the application's persistent data folder
    FullPath = 1,                      ///< a folder path used as it stands
};

/// Where a save file lives: folder, file name and extension. Plain data, persisted by value.
struct FileConfiguration {
    DirectoryMode directoryMode = DirectoryMode::RelativeToPersistentDataPath;
    std::string directory;
    std::string fileName = "mySave";
    std::string fileExtension = "save";

    FileConfiguration() = default;
    FileConfiguration(DirectoryMode directoryMode, std::string directory, std::string fileName, std::string fileExtension);
    /// A `FullPath` configuration naming the file at `fullpath` (folder, name, extension without dot).
    explicit FileConfiguration(const std::filesystem::path& fullpath);

    /// The persistent data folder joined with `directory` in relative mode, else `directory` itself.
    std::filesystem::path fileDirectory() const;
    /// `fileDirectory` joined with fileName.fileExtension.
    std::string GetFilePath() const;

    /// `fileName` unchanged for an iteration below 2, else followed by "_" and the iteration written
    /// with at least four digits (2 → "_0002", 12345 → "_12345").
    static std::string GetFileIterationName(const std::string& fileName, int iteration);

    /// A `FullPath` copy of `fileConfig` named for iteration `iterationIndex`; with -1, the first
    /// iteration from 0 upwards whose file does not exist yet.
    static FileConfiguration CreateIterationFrom(const FileConfiguration& fileConfig, int iterationIndex);

    bool operator==(const FileConfiguration&) const = default;
};

/// A configuration's `GetFilePath`, kept: worked out again only when the configuration or the
/// persistent data folder has changed since the last call, so a file saved every level costs no
/// allocation for its path.
class KeptFilePath {
public:
    const std::string& Of(const FileConfiguration& config);

private:
    bool known_ = false;
    FileConfiguration config_;
    std::string root_;
    std::string path_;
};

}  // namespace TarvoTools::Core::Save
