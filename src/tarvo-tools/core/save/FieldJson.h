#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/TypeInfo.h"

namespace TarvoTools::Core::Save {

/// The save files' codec: a registered type's field table written as one compact JSON object (members
/// in field-table order, named as the fields) and read back over an existing instance. References to
/// objects, assets and templates are not persisted. Enumerations are written as their numbers.
class FieldJson {
public:
    /// A value no save can hold (an infinite or NaN number); the message names the member path.
    struct WriteError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    /// The compact JSON text of `owner`, an instance of `type` ({"level":3}). Throws `WriteError` for
    /// a member holding an infinite or NaN number rather than writing it as null.
    static std::string Write(const engine::TypeInfo& type, const void* owner);
    /// The same text into `text` (replacing what it held), so a save kept buffer costs no allocation
    /// once it has grown. Throws `WriteError` naming the member for a value a save can't hold.
    static void WriteTo(std::string& text, const engine::TypeInfo& type, const void* owner);
    /// Overwrites the fields of `owner` with the members of `text`: absent members keep their value,
    /// unknown members are ignored. All or nothing: on a fault nothing changes and the fault is
    /// returned (empty on success).
    static std::string Overwrite(const engine::TypeInfo& type, void* owner, std::string_view text);

    /// The same object in a binary encoding (CBOR), for the binary save variant; throws like `Write`.
    static std::vector<std::uint8_t> WriteBinary(const engine::TypeInfo& type, const void* owner);
    static std::string OverwriteBinary(const engine::TypeInfo& type, void* owner, const std::vector<std::uint8_t>& bytes);

    /// The field table of `cppType`; throws std::logic_error naming the type when it has none.
    static const engine::TypeInfo& TableOf(std::type_index cppType);
};

}  // namespace TarvoTools::Core::Save
