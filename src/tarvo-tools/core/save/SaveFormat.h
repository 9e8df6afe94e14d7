#pragma once

namespace TarvoTools::Core::Save {

/// The designer's choice of file format; the save calls of `SaveData<T>` always write JSON.
enum class SaveFormat {
    Json = 0,
    Binary = 1,
};

}  // namespace TarvoTools::Core::Save
