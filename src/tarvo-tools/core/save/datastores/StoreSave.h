#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tarvo-tools/core/save/SaveData.h"

namespace TarvoTools::Core::DesignPatterns::Datastores {

/// The saved records of a store's elements: one text value per element GUID, in one file.
class StoreSave : public Save::SaveData<StoreSave> {
public:
    /// One element's record.
    struct Data {
        std::string guid;
        std::string value;

        const std::string& Guid() const { return guid; }
        const std::string& Value() const { return value; }
        void SetValue(std::string text) { value = std::move(text); }
    };

    std::vector<Data> datas;

    /// The value of the first entry with `guid`; "" when there is none.
    std::string GetData(std::string_view guid) const;
    /// Replaces the value of the first entry with `guid`, or appends a new entry.
    void SetData(std::string_view guid, std::string data);
};

}  // namespace TarvoTools::Core::DesignPatterns::Datastores
