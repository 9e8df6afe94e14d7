#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

/// The one way to read JSON or CBOR that comes from outside the program (settings, saves, content,
/// remote values). Nesting is bounded: writing, copying and comparing a tree recurse once per level,
/// so a file nested thousands deep would overflow the stack long after it was read.
namespace JsonRead {

/// The deepest nesting of arrays and objects accepted. Our deepest content file uses 16 levels; a
/// scene at the content loader's own object limit (200, two levels each) still fits.
inline constexpr int kMaxDepth = 512;

/// Parses JSON text. On failure returns a discarded value and sets `error` to the reason and place
/// (the library's error number left out); `error` is cleared on success.
nlohmann::json Text(std::string_view text, std::string& error);

/// Parses CBOR bytes under the same rules.
nlohmann::json Cbor(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace JsonRead
}  // namespace engine
