#pragma once
#include <cstddef>
#include <vector>

#include "engine/content/TypeInfo.h"
#include "engine/content/internal/ValueReader.h"

namespace engine::content {

/// The designer values a template's components got when the template was first built, so that later
/// copies are given them without reading the template's JSON again. Only values that mean the same in
/// every copy are kept as values (numbers, strings, vectors, enumerations, asset references, structs
/// and lists of these); references to objects and templates and event wiring are read from the JSON
/// at every copy, so they resolve inside that copy and report their problems there.
class TemplateValues {
public:
    TemplateValues() = default;
    TemplateValues(const TemplateValues&) = delete;
    TemplateValues& operator=(const TemplateValues&) = delete;
    ~TemplateValues();

    /// Starts recording the next component the build reads (components come in build order);
    /// `owner` is it as a pointer to `type`, the form its fields take.
    void BeginComponent(const TypeInfo& type, const void* owner);
    /// Records a field of the current component as read: what `ReadFields` hands its `keep`, and
    /// `declaringOwner`, the component as the type declaring the field.
    void Keep(const Field& field, const void* declaringOwner, const Json& json, const void* value);

    /// Components recorded so far.
    std::size_t componentCount() const { return components_.size(); }
    /// Whether these values fit a build of `count` components whose `index`th has type `type`.
    bool Fits(std::size_t count, std::size_t index, const TypeInfo& type) const {
        return count == components_.size() && components_[index].type == &type;
    }
    /// The type of the `index`th component recorded, nullptr past the last.
    const TypeInfo* TypeAt(std::size_t index) const {
        return index < components_.size() ? components_[index].type : nullptr;
    }
    /// Gives `owner`, the `index`th component of a later build, the values its first build read,
    /// in field-table order as reading does.
    void Apply(std::size_t index, void* owner, ReadContext& context) const;

private:
    /// One field content gave: its kept value, or nullptr when it is read from `json` at every copy.
    /// `offset` takes the component, as its registered type, to the part declaring the field: the
    /// same in every copy, which has the same type.
    struct Entry {
        const Field* field;
        std::ptrdiff_t offset;
        const Json* json;
        void* value;
    };
    struct ComponentEntries {
        const TypeInfo* type;
        const void* recordedOwner;  ///< the first build's component, which the offsets are taken from
        std::vector<Entry> fields;
    };
    std::vector<ComponentEntries> components_;
};

}  // namespace engine::content
