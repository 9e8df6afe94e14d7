#include "tarvo-tools/core/save/SaveManager.h"

#include <filesystem>

#include "engine/core/FileWriter.h"
#include "engine/core/Log.h"

namespace TarvoTools::Core::Save::detail {

void DeleteSaveFileAt(const std::string& filePath) {
    engine::FileWriter::Shared().Flush();  // a save still waiting would bring the file back
    std::error_code error;
    if (!std::filesystem::exists(filePath, error)) return;
    if (!std::filesystem::remove(filePath, error) || error) engine::Log::Error("[Save] Error deleting the file at " + filePath);
}

}  // namespace TarvoTools::Core::Save::detail
