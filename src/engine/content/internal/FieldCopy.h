#pragma once
#include <unordered_map>

#include "engine/content/TypeInfo.h"

namespace engine::content {

/// What became of each original object and component in a copied tree.
using CopyMap = std::unordered_map<const Object*, Object*>;

/// Copies every designer field of `type` from `from` to `to` (both instances of `type`). With
/// `copies`, a reference to anything in the map is then pointed at its copy; other references, and
/// every asset and template reference, are kept as they are.
void CopyFields(const TypeInfo& type, void* from, void* to, const CopyMap* copies);

/// Points every scene reference inside `value` (of type `type`) that names something in `copies` at
/// its copy: references in structs and lists, and the targets and arguments of an event's calls.
void RemapReferences(const ValueType& type, void* value, const CopyMap& copies);

}  // namespace engine::content
