#pragma once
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

/// Reads the fields present in `object` into `owner`, an instance of `type`, in field-table order
/// (so a setter can rely on the fields before it); absent fields keep their defaults. A key that names
/// no field is a problem, except `reservedKey` ("type" in component and asset entries).
void ReadFields(const TypeInfo& type, void* owner, const Json& object, ReadContext& context, int depth,
                std::string_view reservedKey = {});

}  // namespace engine::content
