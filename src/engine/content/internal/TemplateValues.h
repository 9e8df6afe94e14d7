#pragma once
#include <cstddef>
#include <vector>

#include "engine/content/TypeInfo.h"
#include "engine/content/internal/ValueReader.h"

namespace engine::content {

/// The designer values a template's transforms and components got in one clean build, so that later
/// copies are given them without reading the template's JSON again. Only values that mean the same in
/// every copy are kept as values (numbers, strings, vectors, enumerations, asset references, structs
/// and lists of these); references to objects and templates and event wiring are read from the JSON
/// at every copy, so they resolve inside that copy and report their problems there.
class TemplateValues {
public:
    /// What was read: the transform entries of objects (first pass) or the components' fields
    /// (second pass), each in build order.
    enum class Part { Transforms, Components };

    TemplateValues() = default;
    TemplateValues(const TemplateValues&) = delete;
    TemplateValues& operator=(const TemplateValues&) = delete;
    ~TemplateValues();

    /// Starts recording the next transform or component the build reads; `owner` is it as a
    /// pointer to `type`, the form its fields take.
    void Begin(Part part, const TypeInfo& type, const void* owner);
    /// Records a field of the one begun last as read: what `ReadFields` hands its `keep`, and
    /// `declaringOwner`, the instance as the type declaring the field.
    void Keep(const Field& field, const void* declaringOwner, const Json& json, const void* value);

    /// Transforms or components recorded.
    std::size_t count(Part part) const { return entries(part).size(); }
    /// Whether the `index`th transform or component recorded has type `type`.
    bool Fits(Part part, std::size_t index, const TypeInfo& type) const {
        return index < count(part) && entries(part)[index].type == &type;
    }
    /// Gives `owner`, the `index`th transform or component of a later build, the values its first
    /// build read, in field-table order as reading does.
    void Apply(Part part, std::size_t index, void* owner, ReadContext& context) const;

private:
    /// One field content gave: its kept value, or nullptr when it is read from `json` at every copy.
    /// `offset` takes the instance, as its registered type, to the part declaring the field: the
    /// same in every copy, which has the same type.
    struct Entry {
        const Field* field;
        std::ptrdiff_t offset;
        const Json* json;
        void* value;
    };
    struct InstanceEntries {
        const TypeInfo* type;
        const void* recordedOwner;  ///< the first build's instance, which the offsets are taken from
        std::vector<Entry> fields;
    };
    std::vector<InstanceEntries>& entries(Part part) { return part == Part::Transforms ? transforms_ : components_; }
    const std::vector<InstanceEntries>& entries(Part part) const {
        return part == Part::Transforms ? transforms_ : components_;
    }

    std::vector<InstanceEntries> transforms_;
    std::vector<InstanceEntries> components_;
    InstanceEntries* current_ = nullptr;
};

}  // namespace engine::content
