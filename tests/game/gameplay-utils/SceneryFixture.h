#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "brisk/time/BriskTime.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Simulation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace Utils::testing {

/// A fresh headless run with the game's shared time: frames of one physics step (0.02 s), so every
/// frame runs exactly one `FixedUpdate`. `Body` makes a weightless sphere body in empty space and
/// `Animated` an animator whose controller has the float parameters "Speed" and "CycleOffset".
class SceneryFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    SceneryFixture() : sim(kStep) {
        engine::SceneObject::Create("BriskTime", engine::SceneManager::persistentScene())->AddComponent<BriskTime>();
        controller.parameters = {{"Speed", engine::AnimatorParameterType::Float, 0.0f, 0, false},
                                 {"CycleOffset", engine::AnimatorParameterType::Float, 0.0f, 0, false}};
        controller.states = {{"Walk", 1.0f, true, 1.0f, "Speed", 0.0f, "CycleOffset"}};
    }

    static engine::Rigidbody* Body(engine::SceneObject& object) {
        object.AddComponent<engine::SphereCollider>();
        auto* body = object.AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        return body;
    }

    engine::Animator* Animated(engine::SceneObject& object) {
        auto* animator = object.AddComponent<engine::Animator>();
        animator->controller = &controller;
        return animator;
    }

    engine::AnimatorController controller;
    // Last, so the animators go before their controller.
    engine::Simulation sim;
};

}  // namespace Utils::testing
