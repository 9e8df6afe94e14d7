// Feeds arbitrary bytes to the save codec as a JSON save file, through the save manager's read path,
// and saves what it accepts again: see support/SaveFile.h.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/SaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::FuzzSaveFile(std::string_view(reinterpret_cast<const char*>(data), size), fuzzing::SaveEncoding::Json);
    return 0;
}
