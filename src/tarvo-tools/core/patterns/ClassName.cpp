/*
 * Turns the type registry's C++ name into a dotted one.
 */
#include "tarvo-tools/core/patterns/ClassName.h"

#include "engine/content/TypeRegistry.h"

namespace TarvoTools::Core::DesignPatterns {

std::string FullClassName(std::type_index type) {
    const std::string qualified = engine::TypeRegistry::NameOf(type);
    std::string dotted;
    dotted.reserve(qualified.size());
    for (std::size_t i = 0; i < qualified.size(); ++i) {
        // "A::B" becomes "A.B": the extra increment skips the second colon. At the last character
        // compare sees one character, so it cannot match.
        if (qualified.compare(i, 2, "::") == 0) {
            dotted += '.';
            ++i;
        } else {
            dotted += qualified[i];
        }
    }
    return dotted;
}

}  // namespace TarvoTools::Core::DesignPatterns
