#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::navmesh {

/// Standard base64 (RFC 4648, padded): how baked navigation data travels inside JSON assets.
std::string EncodeBase64(const std::vector<std::uint8_t>& bytes);
/// The bytes of `text`, or nothing when it is not well-formed padded base64.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);
/// Whether text `DecodeBase64` read is exactly what `EncodeBase64` makes of its bytes: the bits the
/// padding leaves over are zero, so the text can be kept instead of encoding the bytes again.
bool IsCanonicalBase64(std::string_view text);

}  // namespace engine::navmesh
