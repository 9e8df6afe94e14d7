#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/content/TypeInfo.h"
#include "engine/content/ValueType.h"
#include "engine/content/internal/ContentLibrary.h"
#include "engine/content/internal/ProblemReport.h"

namespace engine {
class SceneObject;
}

namespace engine::content {

/// The objects of one scene or template file by id. An id whose object could not be built maps to
/// nullptr, so references to it add no second problem.
using ObjectIds = std::unordered_map<std::string, SceneObject*>;

/// Everything reading a value needs besides its JSON.
struct ReadContext {
    ProblemReport& problems;
    Location& where;
    ContentLibrary* library;  ///< resolves assets and templates; nullptr when no assets folder is open
    const ObjectIds* ids;     ///< resolves object references; nullptr outside scene and template files
};

/// Deepest nesting of values (structs in lists in structs …) content may use.
inline constexpr int kMaxValueDepth = 64;

/// A JSON value as a message shows it: numbers and strings as written, other values by kind.
std::string DescribeJson(const Json& json);

/// Reads `json` into `value`, of type `type`. A value of the wrong kind or a reference that does not
/// resolve becomes a problem and leaves the value as it was.
void ReadValue(const ValueType& type, const Json& json, void* value, ReadContext& context, int depth);

/// Sees each field value a read stored without a problem: the field, the instance declaring it, its
/// JSON, and the value as the field received it (before a property's setter takes it).
using KeepValue = std::function<void(const Field& field, const void* owner, const Json& json, const void* value)>;

/// Reads `json` into one field of `owner` (an instance of the type declaring it, at nesting `depth`)
/// and bounds it by the field's limit; `keep`, when given, sees the value when neither found a problem.
void ReadField(const Field& field, void* owner, const Json& json, ReadContext& context, int depth,
               const KeepValue& keep = {});

/// Reads the fields present in `object` into `owner`, an instance of `type`, in field-table order
/// (so a setter can rely on the fields before it); absent fields keep their defaults. A key that names
/// no field is a problem, except `reservedKey` ("type" in component and asset entries). `keep` is
/// handed to `ReadField` for each field.
void ReadFields(const TypeInfo& type, void* owner, const Json& object, ReadContext& context, int depth,
                std::string_view reservedKey = {}, const KeepValue& keep = {});

}  // namespace engine::content
