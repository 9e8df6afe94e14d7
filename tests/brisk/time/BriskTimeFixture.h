#pragma once
#include <gtest/gtest.h>

#include "brisk/time/BriskTime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Simulation.h"

namespace BriskTimeTesting {

/// A fresh headless run with the shared game time back at its start-up values; `CreateBriskTime`
/// makes the one instance the start-up hook would make. Frames last one physics step (0.02 s)
/// unless asked otherwise, so every frame runs exactly one step.
class BriskTimeFixture : public ::testing::Test {
protected:
    explicit BriskTimeFixture(double frameDelta = 0.02) : sim(frameDelta) {}

    static BriskTime* CreateBriskTime() {
        return engine::SceneObject::Create("BriskTime", engine::SceneManager::persistentScene())->AddComponent<BriskTime>();
    }

    engine::Simulation sim;
};

}  // namespace BriskTimeTesting
