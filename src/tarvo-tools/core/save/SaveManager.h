#pragma once
#include <memory>
#include <string>

#include "tarvo-tools/core/save/SerializationManager.h"

namespace TarvoTools::Core::Save {

namespace detail {
/// The type-independent body of `SaveManager<T>::DeleteSaveFile`.
void DeleteSaveFileAt(const std::string& filePath);
}  // namespace detail

/// The JSON save calls for one data type `T`.
template <class T>
class SaveManager {
public:
    /// `SerializationManager::SaveToJson`.
    static bool Save(const T& data, const std::string& filePath, SerializationManager::ExistingFileResolveMode fileResolveMode) {
        return SerializationManager::SaveToJson(data, filePath, fileResolveMode);
    }
    /// A new `T` from the file, or null when the read failed.
    static std::unique_ptr<T> Load(const std::string& filePath) { return SerializationManager::LoadFromJson<T>(filePath); }
    /// `SerializationManager::OverwriteFromJson`.
    static bool LoadTo(T& data, const std::string& filePath) { return SerializationManager::OverwriteFromJson(data, filePath); }
    /// Deletes the file if it exists; a failure is logged as an error, nothing else happens.
    static void DeleteSaveFile(const std::string& filePath) { detail::DeleteSaveFileAt(filePath); }
};

}  // namespace TarvoTools::Core::Save
