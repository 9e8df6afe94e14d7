/*
 * Checks where the references written in content lead once loading is done. One test covers
 * objects, transforms and components within a scene, another the references inside template
 * instances, and the last the assets and templates shared through the caches. Expected targets are
 * found separately, by path or by a direct load, and compared by address or value.
 */
#include "ContentTestSupport.h"
#include "engine/content/Resources.h"
#include "engine/content/Templates.h"

namespace engine::contenttest {
namespace {

using References = ContentTest;

// Object a refers to objects that come later in the text, to one nested under another object and
// to itself, so references cannot depend on the order of the entries.
TEST_F(References, ResolveToObjectsTransformsAndComponentsAnywhereInTheFile) {
    LoadClean(R"([
        {"id": "a", "components": [{"type": "engine::contenttest::Kinds",
            "object": {"ref": "c"},
            "anchor": {"ref": "c"},
            "target": {"ref": "b", "component": "engine::contenttest::Target"},
            "targets": [{"ref": "b"}, {"ref": "c"}, null],
            "path": [{"marker": {"ref": "a"}}]}]},
        {"id": "b", "components": [{"type": "engine::contenttest::Target", "value": 1},
                                   {"type": "engine::contenttest::Target", "value": 2}]},
        {"id": "holder", "children": [{"id": "c", "components": [{"type": "engine::contenttest::Target", "value": 3}]}]}
    ])");
    const Kinds& kinds = *Find<Kinds>("a");
    SceneObject* b = SceneObject::Find("b");
    SceneObject* c = SceneObject::Find("holder/c");
    EXPECT_EQ(kinds.object.Get(), c);
    // The same {"ref": "c"} gives the object for one field and its transform for another; the type
    // of the field decides.
    EXPECT_EQ(kinds.anchor.Get(), &c->transform());
    // Without "component" the first component of the field's type is taken.
    EXPECT_EQ(kinds.target.Get(), b->GetComponent<Target>());
    ASSERT_EQ(kinds.targets.size(), 3u);
    // Object b carries two Target components, with the values 1 and 2. This list entry names no
    // component, so it takes the first and reads 1.
    EXPECT_EQ(kinds.targets[0]->value, 1);
    EXPECT_EQ(kinds.targets[1]->value, 3);
    // A null entry keeps its place as an empty reference, which is why the list still has three
    // elements.
    EXPECT_FALSE(kinds.targets[2]);
    EXPECT_EQ(kinds.path[0].marker.Get(), SceneObject::Find("a"));
}

// Places one template twice. The ids inside it, "root" and "spl", therefore occur once per
// instance and must resolve within that instance, while the scene refers to an instance by the id
// on its own entry.
TEST_F(References, TemplateInstancesAreBuiltWholeWithTheirOwnInternalReferences) {
    Write("templates/track/straight.template.json", R"({"id": "root", "name": "Straight",
        "components": [{"type": "engine::contenttest::Chunk", "spline": {"ref": "spl"}}],
        "children": [{"id": "spl", "name": "Spline", "components": [{"type": "engine::contenttest::Target"}]}]})");
    LoadClean(R"([
        {"id": "first", "template": "track/straight", "transform": {"position": [0, 0, 10]}},
        {"id": "second", "template": "track/straight", "name": "Chunk 2", "active": false},
        {"id": "user", "components": [{"type": "engine::contenttest::Kinds", "object": {"ref": "second"}}]}
    ])");
    // The first entry sets no name, so the object is found under the one from the template. The
    // second replaces it with "Chunk 2".
    SceneObject* first = SceneObject::Find("Straight");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().localPosition(), Vector3(0, 0, 10));
    const Chunk* firstChunk = first->GetComponent<Chunk>();
    EXPECT_EQ(firstChunk->spline.Get(), first->transform().Find("Spline")->sceneObject().GetComponent<Target>());

    const Kinds& user = *Find<Kinds>("user");
    SceneObject* second = user.object.Get();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name(), "Chunk 2");
    EXPECT_FALSE(second->activeSelf());
    // An instance switched off in its entry must not have woken, although its references are
    // already set, as the lines below show.
    EXPECT_FALSE(second->GetComponent<Chunk>()->awakened());
    const Chunk* secondChunk = second->GetComponent<Chunk>();
    EXPECT_NE(secondChunk->spline.Get(), firstChunk->spline.Get());
    EXPECT_EQ(&secondChunk->spline->sceneObject().transform(), second->transform().Find("Spline"));
}

// Loading by name after the scene has loaded must give the very asset and template that the fields
// refer to, so changes to a shared asset are seen by everyone who uses it.
TEST_F(References, ToAssetsAndTemplatesShareTheCachedOnes) {
    Write("resources/GameSettings.asset.json", R"({"type": "engine::contenttest::Tuning"})");
    Write("templates/car.template.json", R"({"name": "Car"})");
    LoadClean(R"([{"id": "a", "components": [{"type": "engine::contenttest::Kinds",
                   "tuning": {"asset": "GameSettings"}, "spawn": {"template": "car"}}]}])");
    const Kinds& kinds = *Find<Kinds>("a");
    EXPECT_EQ(kinds.tuning, Resources::Load<Tuning>("GameSettings"));
    EXPECT_EQ(kinds.spawn, Templates::Load("car"));
}

}  // namespace
}  // namespace engine::contenttest
