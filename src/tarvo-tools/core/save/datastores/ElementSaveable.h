#pragma once
#include <optional>
#include <type_traits>

#include "tarvo-tools/core/save/FieldJson.h"
#include "tarvo-tools/core/save/datastores/Element.h"
#include "tarvo-tools/core/save/datastores/ElementSave.h"
#include "tarvo-tools/core/save/datastores/StoreSave.h"

namespace TarvoTools::Core::DesignPatterns::Datastores {

/// An element that keeps a record in its store's `StoreSave`. `ElementSaveable<>` is the record-less
/// base; `ElementSaveable<T>` reads and writes its own record type `T`.
template <class T = void>
class ElementSaveable;

template <>
class ElementSaveable<void> : public Element {
public:
    /// The store's save the element writes into; not persisted.
    StoreSave* storeSave = nullptr;

    void SetStoreSave(StoreSave* save) { storeSave = save; }
    /// Writes the element's record into `storeSave`; nothing here.
    virtual void Save() {}
};

namespace detail {
/// `record` read from its JSON text; false with an error logged naming `guid` when the text is broken.
bool ReadElementRecord(const engine::TypeInfo& type, void* record, const std::string& text, const std::string& guid);
}  // namespace detail

template <class T>
class ElementSaveable : public ElementSaveable<void> {
    static_assert(std::is_base_of_v<ElementSave, T>, "an element's record derives from ElementSave");

public:
    /// Reads the record stored under the element's GUID (none when empty or unreadable), hands it to
    /// `FromElementSave`, then initialises the element.
    void Initialize() override {
        std::optional<T> record;
        const std::string text = storeSave ? storeSave->GetData(Guid()) : std::string();
        if (!text.empty()) {
            T parsed{};
            if (detail::ReadElementRecord(::TarvoTools::Core::Save::FieldJson::TableOf(typeid(T)), &parsed, text, Guid())) record = parsed;
        }
        FromElementSave(record ? &*record : nullptr);
        Element::Initialize();
    }
    /// Stores the JSON text of `ToElementSave()` under the element's GUID.
    void Save() override {
        ElementSaveable<void>::Save();
        if (!storeSave) return;
        const T record = ToElementSave();
        storeSave->SetData(Guid(), ::TarvoTools::Core::Save::FieldJson::Write(::TarvoTools::Core::Save::FieldJson::TableOf(typeid(T)), &record));
    }

protected:
    /// Applies the stored record (null when there is none).
    virtual void FromElementSave(const T* record) = 0;
    /// The record to store.
    virtual T ToElementSave() const = 0;
};

}  // namespace TarvoTools::Core::DesignPatterns::Datastores
