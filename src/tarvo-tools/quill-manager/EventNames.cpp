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

std::string_view JoinedName(std::initializer_list<std::string_view> parts) {
    // Events are sent from the main thread only. Room for the longest names and log lines made
    // here, so that none of them grows the buffer in play.
    constexpr std::size_t kRoom = 256;
    static std::string name = [] {
        std::string room;
        room.reserve(kRoom);
        return room;
    }();
    name.clear();
    for (const std::string_view part : parts) name += part;
    return name;
}

}  // namespace TarvoTools::QuillManager
