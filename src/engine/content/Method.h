#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/ValueType.h"

namespace engine {

class Object;

/// Most arguments a content-callable method takes.
inline constexpr std::size_t kMaxMethodParameters = 8;

/// One method of a registered type that content may call from an event: its name, the value types
/// of its parameters (the content value kinds its arguments are read as) and how to call it on an
/// instance. Several methods of one type may share a name (overloads): content tells them apart by
/// the kinds of the arguments it gives, so overloads must differ in count or kind
/// (`TypeRegistry::Problems` lists those that don't).
class Method {
public:
    /// Calls the method on `target` (an instance of the declaring type) with one pointer per
    /// parameter, each to a value of that parameter's type.
    using Invoker = std::function<void(Object& target, const void* const* arguments)>;

    Method(std::string name, std::vector<const ValueType*> parameters, Invoker invoke)
        : name_(std::move(name)), parameters_(std::move(parameters)), invoke_(std::move(invoke)) {}

    const std::string& name() const { return name_; }
    const std::vector<const ValueType*>& parameters() const { return parameters_; }
    void Invoke(Object& target, const void* const* arguments) const { invoke_(target, arguments); }

private:
    std::string name_;
    std::vector<const ValueType*> parameters_;
    Invoker invoke_;
};

}  // namespace engine
