/*
 * Turns a folder, name and extension into the path of a save file and finds iteration names that
 * are still free. Both the relative and the full mode go through fileDirectory, which GetFilePath
 * and CreateIterationFrom build on. KeptFilePath caches the result, and the registration at the
 * end makes the four fields persistable.
 */
#include "tarvo-tools/core/save/FileConfiguration.h"

#include <cstdio>
#include <utility>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Application.h"

namespace TarvoTools::Core::Save {

FileConfiguration::FileConfiguration(DirectoryMode inDirectoryMode, std::string inDirectory, std::string inFileName,
                                     std::string inFileExtension)
    : directoryMode(inDirectoryMode),
      directory(std::move(inDirectory)),
      fileName(std::move(inFileName)),
      fileExtension(std::move(inFileExtension)) {}

// For "/saves/run.one.save" this gives the folder "/saves", the name "run.one" and the extension
// "save". The has_extension test is needed because substr(1) throws on an empty string.
FileConfiguration::FileConfiguration(const std::filesystem::path& fullpath)
    : directoryMode(DirectoryMode::FullPath),
      directory(fullpath.parent_path().string()),
      fileName(fullpath.stem().string()),
      fileExtension(fullpath.has_extension() ? fullpath.extension().string().substr(1) : std::string()) {}

std::filesystem::path FileConfiguration::fileDirectory() const {
    if (directoryMode != DirectoryMode::RelativeToPersistentDataPath) return directory;
    const std::filesystem::path& root = engine::Application::persistentDataPath();
    // An empty sub-folder returns the root itself, since joining an empty path would add a
    // trailing separator.
    return directory.empty() ? root : root / directory;
}

std::string FileConfiguration::GetFilePath() const { return (fileDirectory() / (fileName + "." + fileExtension)).string(); }

const std::string& KeptFilePath::Of(const FileConfiguration& config) {
    const std::string& root = engine::Application::persistentDataPath().native();
    // known_ forces the first computation: a default configuration already equals the default
    // config_, so path_ would otherwise come back empty. The root is compared because a relative
    // configuration's path depends on it.
    if (!known_ || !(config == config_) || root != root_) {
        config_ = config;
        root_ = root;
        path_ = config.GetFilePath();
        known_ = true;
    }
    return path_;
}

std::string FileConfiguration::GetFileIterationName(const std::string& fileName, int iteration) {
    if (iteration < 2) return fileName;
    // Sixteen characters hold the underscore, ten digits and the terminator, enough for the
    // largest 32-bit int.
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "_%04d", iteration);
    return fileName + suffix;
}

FileConfiguration FileConfiguration::CreateIterationFrom(const FileConfiguration& fileConfig, int iterationIndex) {
    const auto iteration = [&](int index) {
        return FileConfiguration(DirectoryMode::FullPath, fileConfig.fileDirectory().string(),
                                 GetFileIterationName(fileConfig.fileName, index), fileConfig.fileExtension);
    };
    if (iterationIndex != -1) return iteration(iterationIndex);
    // Index 0 and 1 both yield the plain name, so the first suffixed candidate is "_0002".
    for (int index = 0;; ++index) {
        FileConfiguration candidate = iteration(index);
        std::error_code error;
        if (!std::filesystem::exists(candidate.GetFilePath(), error)) return candidate;
    }
}

}  // namespace TarvoTools::Core::Save

ENGINE_REGISTER_TYPE(TarvoTools::Core::Save::FileConfiguration) {
    using TarvoTools::Core::Save::DirectoryMode;
    using TarvoTools::Core::Save::FileConfiguration;
    // Written as its number, so renumbering DirectoryMode changes what existing saves mean.
    type.Enum("directoryMode", &FileConfiguration::directoryMode,
              {{"RelativeToPersistentDataPath", DirectoryMode::RelativeToPersistentDataPath},
               {"FullPath", DirectoryMode::FullPath}});
    type.Field("directory", &FileConfiguration::directory);
    type.Field("fileName", &FileConfiguration::fileName);
    type.Field("fileExtension", &FileConfiguration::fileExtension);
}
