#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace TarvoTools::QuillManager {

/// `prefix` followed by `number` written with at least four digits, zero-padded ("Level_0007",
/// "Level_12345", "Part_0002"). A negative number keeps its sign before the digits ("Level_-0003").
std::string NumberedName(std::string_view prefix, std::int32_t number);

/// The parts joined into one event name ("Time:" and "Level_0003"), written into a buffer that is
/// reused from call to call, so naming an event costs no allocation once the buffer has grown. The
/// text stays valid until the next call: hand it straight to the analytics service.
std::string_view JoinedName(std::initializer_list<std::string_view> parts);

}  // namespace TarvoTools::QuillManager
