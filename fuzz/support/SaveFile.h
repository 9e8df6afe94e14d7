#pragma once
// The save-file read path shared by the JSON and the CBOR save targets.
#include <string_view>

namespace fuzzing {

enum class SaveEncoding { Json, Binary };

/// Reads `bytes` as a save file in `encoding` through the save manager. A refused file must leave
/// the data as it was; an accepted one is saved again in both encodings, and each written file must
/// load back to the same data.
void FuzzSaveFile(std::string_view bytes, SaveEncoding encoding);

}  // namespace fuzzing
