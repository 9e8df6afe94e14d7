#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace TarvoTools::QuillManager {

/// `prefix` followed by `number` written with at least four digits, zero-padded ("Level_0007",
/// "Level_12345", "Part_0002"). A negative number keeps its sign before the digits ("Level_-0003").
std::string NumberedName(std::string_view prefix, std::int32_t number);

}  // namespace TarvoTools::QuillManager
