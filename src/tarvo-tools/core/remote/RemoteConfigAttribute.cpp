/*
 * Lets static fields be read and written as text through attributes that register themselves.
 * Constructing an attribute adds its address to a shared list and destroying it takes the address
 * out, so `All()` shows the live ones. The constructor overload chosen by the field's pointer type
 * fixes the `Kind`, and `ValueText` and `SetFromText` rely on it to cast the untyped pointer back.
 * Update callbacks are kept in a second list in the same way.
 */
#include "tarvo-tools/core/remote/RemoteConfigAttribute.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <type_traits>
#include <vector>

namespace TarvoTools::RemoteConfigs {
namespace {

// A function-local static is built on first use, so attributes at namespace scope in any source
// file can register during static initialisation. It is complete before the first such attribute
// is, hence destroyed after it, and the destructors still find a list to erase from.
std::vector<const RemoteConfigAttribute*>& Fields() {
    static std::vector<const RemoteConfigAttribute*> fields;
    return fields;
}

std::vector<const OnRemoteConfigsUpdatedAttribute*>& Methods() {
    static std::vector<const OnRemoteConfigsUpdatedAttribute*> methods;
    return methods;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// The size test comes first because `std::equal` takes no end for `b` and would read past a
// shorter one.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

/// Reads the whole of `text` as a number of type T, or fails; "nan" and "inf" are no setting.
template <class T>
bool ParseNumber(std::string_view text, T& value) {
    text = Trimmed(text);
    // `std::from_chars` rejects a leading plus, so it is dropped here: "+5" reads as 5.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T parsed{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // Requiring `end` at the end of the text refuses partial matches: for an int, "3.5" stops at
    // the '.' and fails.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return false;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(parsed)) return false;
    // Callers pass the live field as `value`, so it is assigned only after every check has passed.
    value = parsed;
    return true;
}

}  // namespace

// `kind` must match the real type behind `field`, which is not owned and must stay valid while the
// attribute is used.
RemoteConfigAttribute::RemoteConfigAttribute(std::string key, std::string description, Kind kind, void* field)
    : key_(std::move(key)), description_(std::move(description)), kind_(kind), field_(field) {
    Fields().push_back(this);
}
RemoteConfigAttribute::RemoteConfigAttribute(std::string key, std::string description, int* field)
    : RemoteConfigAttribute(std::move(key), std::move(description), Kind::Int, field) {}
RemoteConfigAttribute::RemoteConfigAttribute(std::string key, std::string description, float* field)
    : RemoteConfigAttribute(std::move(key), std::move(description), Kind::Float, field) {}
RemoteConfigAttribute::RemoteConfigAttribute(std::string key, std::string description, bool* field)
    : RemoteConfigAttribute(std::move(key), std::move(description), Kind::Bool, field) {}
RemoteConfigAttribute::RemoteConfigAttribute(std::string key, std::string description, std::string* field)
    : RemoteConfigAttribute(std::move(key), std::move(description), Kind::String, field) {}

RemoteConfigAttribute::~RemoteConfigAttribute() { std::erase(Fields(), this); }

std::string_view RemoteConfigAttribute::typeName() const {
    switch (kind_) {
        case Kind::Int: return "Int";
        case Kind::Float: return "Float";
        case Kind::Bool: return "Bool";
        case Kind::String: return "String";
    }
    return "String";
}

std::string RemoteConfigAttribute::ValueText() const {
    switch (kind_) {
        case Kind::Int: return std::to_string(*static_cast<const int*>(field_));
        case Kind::Float: {
            char text[32];
            // Shortest text that reads back as the same float, '.' as the decimal point.
            const auto [end, error] = std::to_chars(text, text + sizeof text, *static_cast<const float*>(field_));
            return error == std::errc{} ? std::string(text, end) : std::string("0");
        }
        case Kind::Bool: return *static_cast<const bool*>(field_) ? "True" : "False";
        case Kind::String: return *static_cast<const std::string*>(field_);
    }
    return {};
}

// Const because only the pointed-to field changes, not the attribute.
bool RemoteConfigAttribute::SetFromText(std::string_view text) const {
    switch (kind_) {
        case Kind::Int: return ParseNumber(text, *static_cast<int*>(field_));
        case Kind::Float: return ParseNumber(text, *static_cast<float*>(field_));
        case Kind::Bool: {
            const std::string_view word = Trimmed(text);
            if (EqualsIgnoringCase(word, "true")) *static_cast<bool*>(field_) = true;
            else if (EqualsIgnoringCase(word, "false")) *static_cast<bool*>(field_) = false;
            else return false;
            return true;
        }
        // No trimming here: surrounding spaces are kept, and an empty text succeeds and clears the
        // field.
        case Kind::String: *static_cast<std::string*>(field_) = std::string(text); return true;
    }
    return false;
}

// The span views the list itself, so creating or destroying an attribute can invalidate it.
std::span<const RemoteConfigAttribute* const> RemoteConfigAttribute::All() { return Fields(); }

OnRemoteConfigsUpdatedAttribute::OnRemoteConfigsUpdatedAttribute(void (*method)()) : method_(method) {
    Methods().push_back(this);
}
OnRemoteConfigsUpdatedAttribute::~OnRemoteConfigsUpdatedAttribute() { std::erase(Methods(), this); }

std::span<const OnRemoteConfigsUpdatedAttribute* const> OnRemoteConfigsUpdatedAttribute::All() { return Methods(); }

}  // namespace TarvoTools::RemoteConfigs
