#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "tarvo-tools/core/save/GuidText.h"
#include "tarvo-tools/core/save/datastores/ElementSaveable.h"
#include "tarvo-tools/core/save/datastores/Store.h"
#include "tarvo-tools/core/save/datastores/StoreSave.h"

namespace TarvoTools::Core::DesignPatterns::Datastores {

/// A store whose elements keep their records in one save file named `saveName`.
template <class T>
class StoreSaveable : public Store<T> {
    static_assert(std::is_base_of_v<ElementSaveable<>, T>, "a saveable store holds saveable elements");

public:
    /// The records' file; made by `Initialize`.
    std::unique_ptr<StoreSave> storeSave;
    /// The save file's name; a fresh GUID unless the designer sets one.
    std::string saveName = ::TarvoTools::Core::Save::NewGuidText();

    /// Creates and loads the save, hands it to every element, then initialises them in list order.
    void Initialize() override {
        storeSave = StoreSave::Create(saveName);
        storeSave->Load();
        for (T* element : this->elements)
            if (element) element->SetStoreSave(storeSave.get());
        Store<T>::Initialize();
    }
    /// Saves every element's record in list order, then the file. Nothing before `Initialize`.
    void Save() {
        if (!storeSave) return;
        for (T* element : this->elements)
            if (element) element->Save();
        storeSave->Save();
    }
};

}  // namespace TarvoTools::Core::DesignPatterns::Datastores
