#pragma once
#include <string>
#include <vector>

#include "engine/content/Method.h"
#include "engine/content/TypeInfo.h"
#include "engine/content/ValueType.h"
#include "engine/content/internal/ValueReader.h"

namespace engine::content {

/// Reads an event field: a list of calls `{"target": …, "call": "<Method>", "args": [ … ]}` resolved
/// against the target type's method table. A call that does not resolve becomes a broken call and a
/// wiring problem (`ProblemReport::AddBinding`); the others are wired as written.
void ReadEvent(const ValueType& type, const Json& json, void* value, ReadContext& context, int depth);

/// How content names a value kind in messages: "bool", "string", "Vector3", "Button reference" …
std::string DescribeKind(const ValueType& type);

/// Faults of a type's method table that content could not get round: overloads of one name that no
/// argument list tells apart, and parameters of kinds content can't write. One line each.
std::vector<std::string> MethodTableProblems(const TypeInfo& type);

}  // namespace engine::content
