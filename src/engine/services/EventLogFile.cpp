/*
 * Joins the data folder and the file name into a path, remade when the folder changes, and hands
 * each line to the shared writer.
 */
#include "engine/services/EventLogFile.h"

#include "engine/core/Application.h"
#include "engine/core/FileWriter.h"

namespace engine::services {

void EventLogFile::Append(std::string_view line) {
    const std::filesystem::path& folder = Application::persistentDataPath();
    if (path_.empty() || folder != folder_) {
        folder_ = folder;
        path_ = folder / fileName_;
    }
    FileWriter::Shared().AppendLine(path_, line);
}

}  // namespace engine::services
