#pragma once
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/content/Template.h"
#include "engine/content/TypeInfo.h"
#include "engine/content/internal/ContentLibrary.h"
#include "engine/content/internal/ProblemReport.h"
#include "engine/content/internal/TemplateValues.h"
#include "engine/content/internal/ValueReader.h"
#include "engine/core/Ref.h"

namespace engine {
class Scene;
class SceneObject;
class Transform;
}  // namespace engine

namespace engine::content {

/// The templates being built, innermost last, so that a template containing itself is refused.
using TemplateChain = std::vector<const Template*>;

/// Deepest nesting of objects (children and template instances) content may use.
inline constexpr int kMaxObjectDepth = 200;

/// Builds the object trees of one scene or template file in two passes: first every object with its
/// transform, components and children (template instances are built whole), then every component's
/// fields, so a reference may point anywhere in the file. Nothing is awakened here: callers hold a
/// `Lifecycle::DeferAwake` until the trees are complete.
class TreeBuilder {
public:
    TreeBuilder(std::string fileLabel, ContentLibrary* library, ProblemReport& problems, TemplateChain& chain);

    /// First pass for one object or template-instance entry, under `parent` (a root of `scene` when
    /// null). `parentPath` is the parent's object path. nullptr when no object could be made.
    SceneObject* Build(const Json& entry, Scene& scene, Transform* parent, std::string_view parentPath, int depth);
    /// Second pass: reads the fields of every component the first pass made.
    void ReadComponentFields();

    /// Builds a whole template tree under `parent`. nullptr, with nothing left behind, when the
    /// template has problems.
    static SceneObject* BuildTemplate(const Template& source, Scene& scene, Transform* parent, ProblemReport& problems,
                                      TemplateChain& chain, int depth);

private:
    struct PendingComponent {
        Ref<Component> component;
        const TypeInfo* type;
        const Json* entry;
        std::string objectPath;
    };

    SceneObject* BuildObject(const Json& entry, Scene& scene, Transform* parent, const std::string& name,
                             const std::string& path, int depth);
    SceneObject* BuildInstance(const Json& entry, Scene& scene, Transform* parent, const std::string& path, int depth);
    /// Tag, layer, active flag and transform entry, shared by objects and template instances.
    void ApplyObjectSettings(const Json& entry, SceneObject& object, Location& where);
    void AddComponents(const Json& entry, SceneObject& object, Location& where);
    void AddChildren(const Json& entry, SceneObject& object, Location& where, int depth);
    void RegisterId(const Json& entry, SceneObject* object, Location& where);
    /// The registered type of an object's transform; a tree's transforms are nearly all of one kind,
    /// so the last one found is kept.
    const TypeInfo* TransformType(const Transform& transform);
    ReadContext Context(Location& where) { return {problems_, where, library_, &ids_}; }

    std::string label_;
    ContentLibrary* library_;
    ProblemReport& problems_;
    TemplateChain& chain_;
    ObjectIds ids_;
    std::vector<PendingComponent> pending_;
    /// With `kept_` (the values of an earlier build of the same template), transforms and components
    /// are given those instead of reading their JSON; with `record_`, what is read is recorded there.
    const TemplateValues* kept_ = nullptr;
    TemplateValues* record_ = nullptr;
    KeepValue keep_;
    std::size_t transformsRead_ = 0;
    struct {
        const std::type_info* cppType = nullptr;
        const TypeInfo* type = nullptr;
    } lastTransform_;
};

}  // namespace engine::content
