#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/content/TypeInfo.h"
#include "tarvo-tools/core/save/FieldJson.h"

namespace TarvoTools::Core::Save {

/// Reads and writes save files: path conflicts, JSON and binary encodings, and the log lines of every
/// read failure. Data types declare their persisted fields once, in their registered field table.
/// Everything runs on the main thread; writes are handed to the engine's file writer, which writes them
/// off the frame, and reads first wait for the writes already handed over.
class SerializationManager {
public:
    /// What a save does when its file already exists.
    enum class ExistingFileResolveMode {
        Replace = 0,    ///< overwrite it
        Increment = 1,  ///< write name_0001, name_0002 … beside it
        Ignore = 2,     ///< refuse the save
    };

    /// Creates the folder of `filePath` if missing, then `ResolveExistingFile`.
    static bool ResolvePathConflict(const std::string& filePath, std::string& newFilePath, ExistingFileResolveMode fileResolveMode);
    /// The path a save in `mode` writes to (`newFullPath`), or false when the save is refused.
    static bool ResolveExistingFile(ExistingFileResolveMode mode, const std::string& fullPath, std::string& newFullPath);

    /// Hands `dataToSave` as compact JSON over to be written to the resolved path, through a temporary
    /// file renamed over the target so a crash never loses the previous save. False (error logged, the
    /// file on disk kept) when the resolver refuses or a member holds a number no save can hold (an
    /// infinity, NaN). A failing disk write is logged by the file writer and seen by its `Flush`.
    template <class T>
    static bool SaveToJson(const T& dataToSave, const std::string& filePath, ExistingFileResolveMode fileResolveMode) {
        return SaveEncoded(TableFor(dataToSave), &dataToSave, filePath, fileResolveMode, Encoding::Json);
    }
    /// Readies what a first save of `data` to `filePath` would make (the file writer's entry for it,
    /// the walk of its type's fields), so that saves in play allocate nothing; a load calls it.
    template <class T>
    static void PrepareSave(const T& data, const std::string& filePath) {
        PrepareSaveOf(TableFor(data), filePath);
    }
    /// Overwrites the fields of `dataToOverwrite` with the members in the file (absent ones keep their
    /// value). False with a warning when the file is missing, with an error when it can't be read or
    /// parsed (then nothing changes).
    template <class T>
    static bool OverwriteFromJson(T& dataToOverwrite, const std::string& filePath) {
        return OverwriteEncoded(TableFor(dataToOverwrite), &dataToOverwrite, filePath, Encoding::Json,
                                MissingFile::WarnDoesNotExist);
    }
    /// A new `T` read from the file, or null (warning for a missing file, error for a failed read).
    template <class T>
    static std::unique_ptr<T> LoadFromJson(const std::string& filePath) {
        return LoadNew<T>(filePath, Encoding::Json, MissingFile::Warn);
    }

    /// `SaveToJson` in a binary encoding.
    template <class T>
    static bool SaveToBinary(const T& dataToSave, const std::string& filePath, ExistingFileResolveMode fileResolveMode) {
        return SaveEncoded(TableFor(dataToSave), &dataToSave, filePath, fileResolveMode, Encoding::Binary);
    }
    /// A new `T` read from a binary file, or null (an error is logged for a missing file or a failed read).
    template <class T>
    static std::unique_ptr<T> LoadFromBinary(const std::string& filePath) {
        return LoadNew<T>(filePath, Encoding::Binary, MissingFile::Error);
    }

private:
    enum class Encoding { Json, Binary };
    /// The log line of a missing file: a warning with "file does not exist", a plain warning, an error.
    enum class MissingFile { WarnDoesNotExist, Warn, Error };

    static void PrepareSaveOf(const engine::TypeInfo& type, const std::string& filePath);

    template <class T>
    static const engine::TypeInfo& TableFor(const T& data) {
        if constexpr (std::is_polymorphic_v<T>)
            return FieldJson::TableOf(typeid(data));
        else
            return FieldJson::TableOf(typeid(T));
    }

    template <class T>
    static std::unique_ptr<T> LoadNew(const std::string& filePath, Encoding encoding, MissingFile missing) {
        static_assert(std::is_default_constructible_v<T>, "loading a new object needs a default-constructible type");
        auto data = std::make_unique<T>();
        if (!OverwriteEncoded(FieldJson::TableOf(typeid(T)), data.get(), filePath, encoding, missing)) return nullptr;
        return data;
    }

    static bool SaveEncoded(const engine::TypeInfo& type, const void* data, const std::string& filePath,
                            ExistingFileResolveMode mode, Encoding encoding);
    static bool OverwriteEncoded(const engine::TypeInfo& type, void* data, const std::string& filePath, Encoding encoding,
                                 MissingFile missing);
};

}  // namespace TarvoTools::Core::Save
