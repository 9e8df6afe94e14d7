#include "tarvo-tools/quill-manager/EventNames.h"

#include <cstdlib>

namespace TarvoTools::QuillManager {

std::string NumberedName(std::string_view prefix, std::int32_t number) {
    constexpr std::size_t MinimumDigits = 4;
    // Through 64 bits, so the magnitude of the lowest 32-bit number does not overflow.
    const std::string digits = std::to_string(std::llabs(static_cast<long long>(number)));
    std::string name(prefix);
    if (number < 0) name += '-';
    if (digits.size() < MinimumDigits) name.append(MinimumDigits - digits.size(), '0');
    return name + digits;
}

}  // namespace TarvoTools::QuillManager
