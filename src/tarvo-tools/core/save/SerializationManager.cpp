/*
 * Carries a registered object between memory and a save file, as JSON or binary. A save settles
 * its target path, encodes the whole object into a kept buffer and only then hands the text to the
 * shared file writer. A load first flushes that writer, then reads the file and lets FieldJson
 * overwrite the object. Failures are logged and reported as false, and a file that can't be
 * decoded is moved aside when possible.
 */
#include "tarvo-tools/core/save/SerializationManager.h"

#include <charconv>
#include <cstdio>
#include <filesystem>

#include "engine/core/FileSystem.h"
#include "engine/core/FileWriter.h"
#include "engine/core/Log.h"

namespace TarvoTools::Core::Save {

namespace {

// Bounds the search for a free name, as every pass costs a look at the disk.
constexpr int maximumIncrementPasses = 1000;

/// A save's path and text, kept between saves (the game thread's). Their room, more than the game's
/// saves take, is made at start-up, so no save in play allocates for them.
struct KeptSave {
    KeptSave() {
        resolved.reserve(512);
        contents.reserve(4 * 1024);
    }
    std::string resolved;
    std::string contents;
};
// One instance serves every save, so SaveEncoded must not run on two threads at once or be entered
// again while it is encoding.
KeptSave kept;

// Uses the error-code overload, so a failed query doesn't throw but counts as "not there".
bool FileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

std::string FourDigits(int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d", number);
    return text;
}

/// The candidate after `current`: a trailing "_nnnn" counted up by one, else "_0001" added. Only the
/// file name is searched for the "_", so a folder name never takes part.
std::string NextCandidate(const std::string& current, const std::string& extension) {
    // "run.save" becomes "run_0001.save", and "run_0007.save" becomes "run_0008.save".
    const std::filesystem::path path(current);
    const std::string fileName = path.filename().string();
    const std::size_t underscore = fileName.rfind('_');
    // Requires at least four characters after the underscore, so the parse below stays inside the
    // name.
    if (underscore != std::string::npos && underscore + 4 < fileName.size()) {
        const char* digits = fileName.data() + underscore + 1;
        int n = 0;
        const auto [end, error] = std::from_chars(digits, digits + 4, n);
        // from_chars stops at the first non-digit, so the end check insists on four full digits:
        // "run_12.save" fails it and becomes "run_12_0001.save".
        if (error == std::errc() && end == digits + 4)
            return (path.parent_path() / (fileName.substr(0, underscore + 1) + FourDigits(n + 1) + extension)).string();
    }
    return (path.parent_path() / (path.stem().string() + "_0001" + extension)).string();
}

}  // namespace

bool SerializationManager::ResolvePathConflict(const std::string& filePath, std::string& newFilePath,
                                               ExistingFileResolveMode fileResolveMode) {
    const std::filesystem::path folder = std::filesystem::path(filePath).parent_path();
    // A bare file name has an empty parent, for which there is no folder to create.
    if (!folder.empty() && !FileExists(folder)) std::filesystem::create_directories(folder);
    return ResolveExistingFile(fileResolveMode, filePath, newFilePath);
}

// Replace keeps the path as it is, Increment looks for a free one, and any other mode gives false,
// which makes SaveEncoded refuse the save.
bool SerializationManager::ResolveExistingFile(ExistingFileResolveMode mode, const std::string& fullPath,
                                               std::string& newFullPath) {
    newFullPath = fullPath;
    const std::string extension = std::filesystem::path(fullPath).extension().string();
    switch (mode) {
        case ExistingFileResolveMode::Replace:
            return true;
        case ExistingFileResolveMode::Increment:
            break;
        default:
            return false;
    }
    if (!FileExists(fullPath)) return true;
    for (int pass = 1; pass <= maximumIncrementPasses; ++pass) {
        // Each candidate is built from the one before, so a taken "run.save" leads to
        // "run_0001.save", then "run_0002.save".
        newFullPath = NextCandidate(newFullPath, extension);
        if (!FileExists(newFullPath)) return true;
    }
    engine::Log::Info("count OUT, more than 1000 file with same user name");
    return true;
}

// Requests the same writer entry that a later Replace save to this path will ask for, and readies
// the type's field walk, ahead of the first save.
void SerializationManager::PrepareSaveOf(const engine::TypeInfo& type, const std::string& filePath) {
    engine::FileWriter::Shared().Entry(filePath);
    type.PrepareFieldWalk();
}

// True means the contents were handed to the file writer, not that they have reached the disk.
bool SerializationManager::SaveEncoded(const engine::TypeInfo& type, const void* data, const std::string& filePath,
                                       ExistingFileResolveMode mode, Encoding encoding) {
    // Choosing a free name looks at the disk, so the saves already handed over must be there first.
    if (mode == ExistingFileResolveMode::Increment) engine::FileWriter::Shared().Flush();
    std::string& resolved = kept.resolved;
    std::string& contents = kept.contents;
    if (mode == ExistingFileResolveMode::Replace) {
        resolved = filePath;  // the file writer makes the folder
    } else if (!ResolvePathConflict(filePath, resolved, mode)) {
        engine::Log::Error("[Save] Error, can not solve conflict with file path name " + filePath);
        return false;
    }
    // Encoding finishes before the writer is touched, so a value that can't be saved leaves the
    // previous file as it was.
    try {
        if (encoding == Encoding::Json) {
            FieldJson::WriteTo(contents, type, data);
        } else {
            const std::vector<std::uint8_t> bytes = FieldJson::WriteBinary(type, data);
            // The string serves as a plain byte container here, so both encodings share one
            // hand-over to the writer.
            contents.assign(bytes.begin(), bytes.end());
        }
    } catch (const FieldJson::WriteError& error) {
        engine::Log::Error(engine::Log::Format("[Save] Error, can not save {0}: {1}; the previous file is kept", resolved,
                                               error.what()));
        return false;
    }
    engine::FileWriter& writer = engine::FileWriter::Shared();
    writer.Replace(writer.Entry(resolved), contents);
    return true;
}

bool SerializationManager::OverwriteEncoded(const engine::TypeInfo& type, void* data, const std::string& filePath,
                                            Encoding encoding, MissingFile missing) {
    engine::FileWriter::Shared().Flush();  // a save handed over earlier is read back, not the file before it
    if (!FileExists(filePath)) {
        // The caller's choice sets only the wording and severity of the message; a missing file
        // gives false in every case and leaves the object untouched.
        switch (missing) {
            case MissingFile::WarnDoesNotExist:
                engine::Log::Warning(engine::Log::Format("[Save] Error, can not load from path {0}, file does not exist", filePath));
                break;
            case MissingFile::Warn:
                engine::Log::Warning(engine::Log::Format("[Save] Error, can not load from path {0}", filePath));
                break;
            case MissingFile::Error:
                engine::Log::Error(engine::Log::Format("[Save] Error, can not load from path {0}", filePath));
                break;
        }
        return false;
    }
    const std::optional<std::string> contents = engine::FileSystem::ReadAll(filePath);
    // This text stands only if the read gives nothing; otherwise the decoder's answer replaces it,
    // and an empty answer means success.
    std::string fault = "the file could not be read";
    if (contents) {
        fault = encoding == Encoding::Json
                    ? FieldJson::Overwrite(type, data, *contents)
                    : FieldJson::OverwriteBinary(type, data, std::vector<std::uint8_t>(contents->begin(), contents->end()));
    }
    if (!fault.empty()) {
        // A damaged file is moved out of the way, so the next save starts clean instead of overwriting it.
        std::string aside = "left in place";
        std::string error;
        // Only a file that was read but not decoded is set aside. One that couldn't be read stays
        // where it is, as its contents aren't known to be damaged.
        if (contents) {
            if (const auto moved = engine::FileSystem::SetAside(filePath, error))
                aside = "kept as " + moved->string();
            else
                aside = "can't be moved aside (" + error + ")";
        }
        engine::Log::Error(engine::Log::Format("[Save] Error, fail to load file at {0}: {1}; {2}", filePath, fault, aside));
        return false;
    }
    return true;
}

}  // namespace TarvoTools::Core::Save
