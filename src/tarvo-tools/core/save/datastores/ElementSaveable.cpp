/*
 * Fills a record from its stored JSON text through the type's field table; on a fault it logs and
 * returns false, and ElementSaveable then passes on a null record.
 */
#include "tarvo-tools/core/save/datastores/ElementSaveable.h"

#include "engine/core/Log.h"

namespace TarvoTools::Core::DesignPatterns::Datastores::detail {

bool ReadElementRecord(const engine::TypeInfo& type, void* record, const std::string& text, const std::string& guid) {
    const std::string fault = Save::FieldJson::Overwrite(type, record, text);
    if (fault.empty()) return true;
    engine::Log::Error(engine::Log::Format("[Save] Error, fail to read the record of element {0}: {1}", guid, fault));
    return false;
}

}  // namespace TarvoTools::Core::DesignPatterns::Datastores::detail
