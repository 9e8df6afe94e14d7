/*
 * Tests how Ref points at engine objects: conversion between base and derived types, comparison by
 * target, and reading as empty once the target is gone. Targets are destroyed directly or along
 * with their scene, and Refs made beforehand are then read again. The scene test relies on Frame
 * to carry out its requests.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/Ref.h"
#include "engine/core/Resets.h"
#include "engine/core/Scene.h"

using namespace engine;
using namespace engine::coretest;

namespace {

using RefTest = CoreTest;

TEST_F(RefTest, UpcastsAndDowncastsNameTheSameTarget) {
    SceneObject* o = SceneObject::Create("A");
    HookRecorder* recorder = o->AddComponent<HookRecorder>("a");
    const Ref<HookRecorder> exact(recorder);
    const Ref<Behaviour> asBehaviour = exact;
    const Ref<Component> asComponent = asBehaviour;
    const Ref<Object> asObject = exact;
    EXPECT_EQ(asComponent.Get(), recorder);
    EXPECT_EQ(asObject.Get(), recorder);
    EXPECT_EQ(asComponent.As<HookRecorder>().Get(), recorder);
    EXPECT_EQ(asComponent.As<Behaviour>(), asBehaviour);

    // A transform is a Component but not a Behaviour, so it can be held as the first and must fail
    // the cast to the second.
    const Ref<Component> transform(&o->transform());
    EXPECT_FALSE(transform.As<Behaviour>()) << "a downcast to the wrong type is empty";
    EXPECT_EQ(transform.As<Transform>().Get(), &o->transform());
    EXPECT_FALSE(Ref<Component>().As<HookRecorder>());
}

TEST_F(RefTest, ComparesByTargetAndAgainstNull) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    const Ref<SceneObject> refA(a), otherRefA(a), refB(b), empty, fromNull(nullptr);
    EXPECT_EQ(refA, otherRefA);
    EXPECT_NE(refA, refB);
    EXPECT_EQ(empty, fromNull);
    EXPECT_NE(refA, empty);
    EXPECT_TRUE(empty == nullptr);
    EXPECT_FALSE(refA == nullptr);
    EXPECT_EQ(refA->name(), "A");
    EXPECT_EQ(&*refB, b);
}

TEST_F(RefTest, ReadsEmptyOnceItsTargetIsGone) {
    struct Case {
        const char* what;
        bool destroyComponentOnly;
    };
    // Destroying the object takes its component and transform with it, so all four Refs read
    // empty. Destroying the component empties just that Ref, while object, copy and transform stay
    // set; hence the flag doubles as the expected value below.
    for (const Case k : {Case{"object", false}, Case{"component", true}}) {
        SCOPED_TRACE(k.what);
        SceneObject* o = SceneObject::Create("A");
        HookRecorder* recorder = o->AddComponent<HookRecorder>("a");
        const Ref<SceneObject> object(o);
        const Ref<Component> component(recorder);
        const Ref<Transform> transform(&o->transform());
        const Ref<SceneObject> copy = object;
        Object::DestroyImmediate(k.destroyComponentOnly ? static_cast<Object*>(recorder) : o);
        EXPECT_FALSE(component);
        EXPECT_EQ(component.Get(), nullptr);
        EXPECT_EQ(component.As<HookRecorder>().Get(), nullptr);
        EXPECT_TRUE(component == nullptr);
        EXPECT_EQ(static_cast<bool>(object), k.destroyComponentOnly);
        EXPECT_EQ(static_cast<bool>(copy), k.destroyComponentOnly);
        EXPECT_EQ(static_cast<bool>(transform), k.destroyComponentOnly);
        // The second round leaves its object alive, and this clears such leftovers.
        engine::Resets::RunAll();
    }
}

TEST_F(RefTest, SceneRefReadsEmptyAfterTheSceneIsUnloaded) {
    // An empty string from the loader means success, so each scene loads without any objects.
    SceneManager::SetLoader([](Scene&, std::string_view) { return std::string(); });
    Ref<Scene> unloaded(SceneManager::LoadScene("Unloaded"));
    // Additive, so that "Unloaded" is still there for the explicit unload.
    Ref<Scene> replaced(SceneManager::LoadScene("Replaced", true));
    ASSERT_TRUE(unloaded && replaced);
    SceneManager::UnloadSceneAsync(unloaded.Get());
    // A request is not carried out in the frame that made it, so the test allows two frames.
    Frame();
    Frame();
    EXPECT_FALSE(unloaded);
    EXPECT_TRUE(replaced);
    SceneManager::LoadSceneAsync("Next");
    Frame();
    Frame();
    EXPECT_FALSE(replaced) << "a single load unloads it too";
    EXPECT_EQ(Ref<Scene>(SceneManager::GetSceneByName("Next"))->name(), "Next");
}

}  // namespace
