/*
 * Keeps element records as a flat list of GUID and text pairs, searched from the front. SetData
 * reuses a matching entry, so repeated saves of one element don't grow the list.
 */
#include "tarvo-tools/core/save/datastores/StoreSave.h"

#include <utility>

#include "engine/content/TypeRegistry.h"

namespace TarvoTools::Core::DesignPatterns::Datastores {

std::string StoreSave::GetData(std::string_view guid) const {
    for (const Data& data : datas)
        if (data.guid == guid) return data.value;
    // An entry with an empty value reads the same as no entry; ElementSaveable takes both to mean
    // no record.
    return {};
}

void StoreSave::SetData(std::string_view guid, std::string data) {
    for (Data& entry : datas) {
        if (entry.guid == guid) {
            entry.value = std::move(data);
            return;
        }
    }
    datas.push_back({std::string(guid), std::move(data)});
}

}  // namespace TarvoTools::Core::DesignPatterns::Datastores

ENGINE_REGISTER_TYPE(TarvoTools::Core::DesignPatterns::Datastores::StoreSave::Data) {
    using Data = TarvoTools::Core::DesignPatterns::Datastores::StoreSave::Data;
    type.Field("guid", &Data::guid);
    type.Field("value", &Data::value);
}

ENGINE_REGISTER_TYPE(TarvoTools::Core::DesignPatterns::Datastores::StoreSave) {
    type.Field("datas", &TarvoTools::Core::DesignPatterns::Datastores::StoreSave::datas);
}
