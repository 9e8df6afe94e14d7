/*
 * Builds a scene file's root objects all or nothing. One TreeBuilder makes every root first and
 * then reads the component fields, and a single new problem destroys the roots already built. Bad
 * entries don't stop the loop, so one load can report several problems.
 */
#include "engine/content/internal/SceneFile.h"

#include "engine/content/internal/TreeBuilder.h"
#include "engine/core/SceneObject.h"

namespace engine::content {

std::vector<SceneObject*> BuildSceneFile(Scene& scene, std::string_view text, const std::string& label,
                                         ContentLibrary* library, ProblemReport& problems) {
    const std::size_t problemsBefore = problems.count();
    const std::optional<Json> document = ParseContent(text, label, problems);
    if (!document) return {};
    if (!document->is_array()) {
        problems.Add({label, {}, {}}, "a scene file holds a list of root object entries");
        return {};
    }
    TemplateChain chain;
    TreeBuilder builder(label, library, problems, chain);
    std::vector<Ref<SceneObject>> roots;
    for (std::size_t i = 0; i < document->size(); ++i) {
        const Json& entry = (*document)[i];
        if (entry.is_object()) {
            roots.emplace_back(builder.Build(entry, scene, nullptr, {}, 0));
            continue;
        }
        Location where{label, {}, {}};
        const FieldStep index(where, i);
        problems.Add(where, "expected an object entry, got " + DescribeJson(entry));
    }
    // This waits for the last root, so a component in the first root can refer to an id in the
    // last one. The queued entries point into the parsed document, which must still be alive here.
    builder.ReadComponentFields();
    const bool failed = problems.count() > problemsBefore;
    std::vector<SceneObject*> built;
    for (const Ref<SceneObject>& root : roots) {
        // Build answers null for an entry it couldn't make, having already reported why.
        if (!root) continue;
        if (failed)
            Object::DestroyImmediate(root.Get());
        else
            built.push_back(root.Get());
    }
    return built;
}

}  // namespace engine::content
