/*
 * Drives a particle system through simulated frames and checks how many particles live, how old
 * they are and where they fly. The tests share one pattern: a system is configured while its
 * object is inactive, activated, started with Play or fed with Emit, then advanced by fixed
 * quarter-second frames. Counts are exact because emission, ageing and cycle time all move by the
 * same binary-exact step. The random generator is seeded before each test, so the spread of
 * directions and positions repeats from run to run. Later tests cover limits, reported bad
 * settings, emitter shapes and repeatability.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resets.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

/// Frames of 1/4 s: exact in binary, so ages and emission counts land on whole numbers.
constexpr float kFrame = 0.25f;

// Holds no state of its own: the engine's random generator, clock and scene are global, so the
// helpers can be static and only the seed needs setting for each test.
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Random::InitState(1);
    }

    /// A system whose designer fields are set before it is awakened, as scene loading does. By
    /// default it neither streams nor plays by itself, so each test turns on what it checks.
    static ParticleSystem* Make(const std::function<void(ParticleSystem&)>& configure) {
        auto* object = SceneObject::Create("Effect");
        // The object must be inactive before the component is added. Otherwise the system would
        // awaken with its default fields, and values read at that moment, such as playOnAwake and
        // maxParticles, would miss what configure sets.
        object->SetActive(false);
        auto* system = object->AddComponent<ParticleSystem>();
        system->playOnAwake = false;
        system->rateOverTime = 0.0f;
        // Ten seconds outlasts the longest run here, so particles die only in tests that choose a
        // shorter lifetime, and the other counts are simply everything emitted.
        system->startLifetime = 10.0f;
        configure(*system);
        object->SetActive(true);
        return system;
    }

    // Advances whole frames until at least the given time has passed: 0.75 gives three frames,
    // while 0.3 would give two. The clock moves first so that the updates see the new frame's
    // delta, and starts run before updates as in play.
    static void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            Time::BeginFrame(kFrame);
            Lifecycle::RunStarts();
            Lifecycle::RunUpdates();
            Lifecycle::RunPendingDestroys();
        }
    }
};

// Whole particles are emitted and the fraction is carried over. At 10 per second each frame owes
// 2.5, so the first adds 2 and keeps 0.5; after four frames 10 have streamed, which with the burst
// of 5 makes 15. Dropping the fraction would give 13.
TEST_F(ParticleSystemTest, PlayEmitsTheBurstAtOnceThenStreamsAtTheRate) {
    auto* system = Make([](ParticleSystem& s) {
        s.burstCount = 5;
        s.rateOverTime = 10.0f;
    });
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 0u);
    system->Play();
    EXPECT_TRUE(system->isPlaying());
    EXPECT_TRUE(system->isEmitting());
    EXPECT_EQ(system->particleCount(), 5u);
    Run(0.25f);
    EXPECT_EQ(system->particleCount(), 7u) << "2.5 particles are due after 1/4 s: 2 now, the half carried";
    Run(0.75f);
    EXPECT_EQ(system->particleCount(), 15u);
    EXPECT_FLOAT_EQ(system->time(), 1.0f);
}

// No frame is run: the burst has to come out during the activation inside Make.
TEST_F(ParticleSystemTest, PlayOnAwakeStartsWhenTheObjectIsActivated) {
    auto* system = Make([](ParticleSystem& s) {
        s.playOnAwake = true;
        s.burstCount = 3;
    });
    EXPECT_TRUE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 3u);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    auto* system = Make([](ParticleSystem& s) {
        s.burstCount = 3;
        s.startLifetime = 1.0f;
    });
    system->Play();
    Run(0.75f);
    ASSERT_EQ(system->particleCount(), 3u);
    EXPECT_FLOAT_EQ(system->particles()[0].age(), 0.75f);
    // The fourth frame brings the age to exactly 1.0, equal to the lifetime, and that already
    // counts as dead.
    Run(0.25f);
    EXPECT_EQ(system->particleCount(), 0u);
}

// Each frame streams 2 particles that live for two frames. At 1.0 s the burst and the particles of
// 0.25 and 0.5 s are gone, leaving those of 0.75 and 1.0 s, which makes 4. The last pair dies at
// 1.5 s, and only then does isPlaying turn false.
TEST_F(ParticleSystemTest, NonLoopingSystemStopsEmittingAtItsDurationAndPlayingWhenTheLastParticleDies) {
    auto* system = Make([](ParticleSystem& s) {
        s.looping = false;
        s.duration = 1.0f;
        s.rateOverTime = 8.0f;
        s.startLifetime = 0.5f;
        s.burstCount = 2;
    });
    system->Play();
    Run(1.0f);
    EXPECT_FALSE(system->isEmitting());
    EXPECT_TRUE(system->isPlaying()) << "the last particles are still alive";
    EXPECT_EQ(system->particleCount(), 4u) << "the stream of the last half second";
    EXPECT_FLOAT_EQ(system->time(), 1.0f);
    Run(0.5f);
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_FALSE(system->isPlaying());
    Run(1.0f);
    EXPECT_EQ(system->particleCount(), 0u) << "no second cycle, no second burst";
}

TEST_F(ParticleSystemTest, LoopingSystemBurstsAgainAtTheStartOfEveryCycle) {
    auto* system = Make([](ParticleSystem& s) {
        s.duration = 1.0f;
        s.burstCount = 4;
    });
    system->Play();
    Run(0.75f);
    EXPECT_EQ(system->particleCount(), 4u);
    // Reaching the duration wraps the time to 0 and fires the next burst in that same frame, so 4
    // becomes 8 without waiting for another update.
    Run(0.25f);
    EXPECT_EQ(system->particleCount(), 8u);
    EXPECT_FLOAT_EQ(system->time(), 0.0f);
    Run(1.0f);
    EXPECT_EQ(system->particleCount(), 12u);
}

TEST_F(ParticleSystemTest, StopKeepsLivingParticlesButEmitsNoMore) {
    auto* system = Make([](ParticleSystem& s) {
        s.rateOverTime = 4.0f;
        s.startLifetime = 1.0f;
    });
    system->Play();
    Run(0.5f);
    ASSERT_EQ(system->particleCount(), 2u);
    system->Stop();
    EXPECT_FALSE(system->isEmitting());
    EXPECT_TRUE(system->isPlaying());
    Run(0.25f);
    EXPECT_EQ(system->particleCount(), 2u) << "nothing new, nothing dead yet";
    // The oldest particle was emitted at the end of the first frame with age 0, so at 0.75 s it is
    // 0.5 s old, not 0.75.
    EXPECT_FLOAT_EQ(system->particles()[0].age(), 0.5f) << "the survivors are still simulated";
    Run(0.75f);
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_FALSE(system->isPlaying());
}

TEST_F(ParticleSystemTest, StopWithClearAndClearRemoveParticlesAtOnce) {
    auto* system = Make([](ParticleSystem& s) {
        s.burstCount = 6;
        s.rateOverTime = 4.0f;
    });
    system->Play();
    system->Clear();
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_TRUE(system->isEmitting()) << "Clear leaves emission on";
    // Two frames at 4 per second give one particle each. A count of 8 here would mean that Clear
    // had restarted the cycle and its burst.
    Run(0.5f);
    EXPECT_EQ(system->particleCount(), 2u);
    system->Stop(true);
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_FALSE(system->isPlaying());
}

TEST_F(ParticleSystemTest, PlayAfterStopStartsANewCycleWithItsBurst) {
    auto* system = Make([](ParticleSystem& s) { s.burstCount = 3; });
    system->Play();
    Run(0.5f);
    system->Play();
    EXPECT_EQ(system->particleCount(), 3u) << "Play while emitting changes nothing";
    system->Stop();
    system->Play();
    // Stop left the first 3 particles alive, and the new cycle adds its own burst of 3 to them.
    EXPECT_EQ(system->particleCount(), 6u);
    EXPECT_FLOAT_EQ(system->time(), 0.0f);
}

// The expected count is the one particle emitted by hand plus 4 for each second of the system's
// own time: at speed 2 that is 1 + 8 = 9.
struct SimulationSpeedCase {
    float simulationSpeed;
    float expectedTime;
    std::size_t expectedCount;
};

// GoogleTest finds this operator through the argument's namespace and uses it to name the failing
// case; without it the parameter would be printed as raw bytes.
std::ostream& operator<<(std::ostream& out, const SimulationSpeedCase& c) {
    return out << "simulationSpeed " << c.simulationSpeed;
}

class ParticleSimulationSpeed : public ParticleSystemTest,
                                public ::testing::WithParamInterface<SimulationSpeedCase> {};

TEST_P(ParticleSimulationSpeed, ScalesTheTimeTheSystemRunsOn) {
    const SimulationSpeedCase& c = GetParam();
    auto* system = Make([&](ParticleSystem& s) {
        s.rateOverTime = 4.0f;
        s.simulationSpeed = c.simulationSpeed;
    });
    // Emit works on a system that is not playing. This particle exists before any time passes, so
    // its age at the end measures the full simulated time.
    system->Emit(1);
    system->Play();
    Run(1.0f);
    EXPECT_FLOAT_EQ(system->time(), c.expectedTime);
    EXPECT_EQ(system->particleCount(), c.expectedCount);
    // The particle emitted before playing has aged by the system's own time.
    float oldest = 0.0f;
    for (const Particle& p : system->particles()) oldest = Mathf::Max(oldest, p.age());
    EXPECT_FLOAT_EQ(oldest, c.expectedTime);
}

// A negative speed has to behave like 0: time stands still, nothing streams and nothing grows
// younger.
INSTANTIATE_TEST_SUITE_P(Speeds, ParticleSimulationSpeed,
                         ::testing::Values(SimulationSpeedCase{1.0f, 1.0f, 5}, SimulationSpeedCase{0.5f, 0.5f, 3},
                                           SimulationSpeedCase{2.0f, 2.0f, 9}, SimulationSpeedCase{0.0f, 0.0f, 1},
                                           SimulationSpeedCase{-1.0f, 0.0f, 1}));

TEST_F(ParticleSystemTest, StartSpeedMultiplierScalesTheInitialVelocityOfNewParticles) {
    auto* system = Make([](ParticleSystem& s) {
        s.startSpeed = 3.0f;
        s.coneAngle = 0.0f;
    });
    system->Emit(1);
    // The multiplier is applied at emission, so the particle already in flight keeps its speed of
    // 3 while the next one gets 3 * 2.5 = 7.5.
    system->startSpeedMultiplier = 2.5f;
    system->Emit(1);
    ASSERT_EQ(system->particleCount(), 2u);
    EXPECT_NEAR(system->particles()[0].velocity.z, 3.0f, 1e-5f);
    EXPECT_NEAR(system->particles()[1].velocity.z, 7.5f, 1e-5f);
    EXPECT_NEAR(system->particles()[1].velocity.magnitude(), 7.5f, 1e-5f) << "a cone of 0 degrees fires straight ahead";
}

TEST_F(ParticleSystemTest, ParticlesStartWithTheStartValuesInForceWhenEmitted) {
    auto* system = Make([](ParticleSystem& s) {
        s.startSize = 0.25f;
        s.startLifetime = 2.0f;
    });
    system->startColor = Color::red();
    system->Emit(1);
    const Particle& p = system->particles()[0];
    EXPECT_EQ(p.color, Color::red());
    EXPECT_FLOAT_EQ(p.size, 0.25f);
    EXPECT_FLOAT_EQ(p.lifetime, 2.0f);
    EXPECT_FLOAT_EQ(p.age(), 0.0f);
}

// With no start speed and a radius of 0 the particle rests at the emitter, so gravity alone moves
// it. The velocity after 0.5 s is the same however the frames are integrated, but the distance
// fallen is not, hence only its sign is checked.
TEST_F(ParticleSystemTest, GravityModifierPullsParticlesDown) {
    auto* system = Make([](ParticleSystem& s) {
        s.startSpeed = 0.0f;
        s.shapeRadius = 0.0f;
        s.gravityModifier = 2.0f;
    });
    system->Emit(1);
    Run(0.5f);
    const Particle& p = system->particles()[0];
    EXPECT_NEAR(p.velocity.y, -2.0f * ParticleSystem::kGravity * 0.5f, 1e-4f);
    EXPECT_LT(p.position.y, 0.0f);
    EXPECT_FLOAT_EQ(p.position.x, 0.0f);
}

// Two limits apply: the buffer size fixed at activation, and the current maxParticles. The smaller
// wins, so raising the field to 100 still leaves 8 places, while lowering it to 3 takes effect at
// the next emission.
TEST_F(ParticleSystemTest, CapacityIsNeverExceeded) {
    auto* system = Make([](ParticleSystem& s) {
        s.maxParticles = 8;
        s.burstCount = 20;
        s.rateOverTime = 100.0f;
    });
    EXPECT_EQ(system->capacity(), 8u);
    system->Play();
    EXPECT_EQ(system->particleCount(), 8u);
    Run(1.0f);
    EXPECT_EQ(system->particleCount(), 8u);
    system->maxParticles = 100;
    system->Emit(10);
    EXPECT_EQ(system->particleCount(), 8u) << "the buffer keeps the size it was given when awakened";
    // The full buffer has to be emptied first, or the next Emit would add nothing whatever the
    // limit.
    system->Clear();
    system->maxParticles = 3;
    system->Emit(10);
    EXPECT_EQ(system->particleCount(), 3u) << "a lower limit is honoured at once";
}

TEST_F(ParticleSystemTest, NegativeMaxParticlesIsReportedAndEmitsNothing) {
    // The capture starts before Make so that a report raised during activation is counted as well
    // as one raised by Play.
    LogCapture log;
    auto* system = Make([](ParticleSystem& s) {
        s.maxParticles = -5;
        s.burstCount = 3;
    });
    system->Play();
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error, "maxParticles"), 1u);
}

TEST_F(ParticleSystemTest, ZeroDurationIsReportedAndStillPlaysShortCycles) {
    LogCapture log;
    auto* system = Make([](ParticleSystem& s) {
        s.duration = 0.0f;
        s.looping = false;
        s.burstCount = 2;
    });
    system->Play();
    EXPECT_EQ(log.Count(LogLevel::Error, "duration"), 1u);
    // A single frame is enough to finish the cycle and end emission, while the burst lives on
    // under its ten-second lifetime.
    Run(0.25f);
    EXPECT_FALSE(system->isEmitting());
    EXPECT_EQ(system->particleCount(), 2u);
}

TEST_F(ParticleSystemTest, SphereShapeStartsParticlesInsideTheBallFlyingOutwards) {
    auto* system = Make([](ParticleSystem& s) {
        s.shape = ParticleShape::Sphere;
        s.shapeRadius = 2.0f;
        // Raised before activation, because the buffer has to be large enough for all 200 samples.
        s.maxParticles = 200;
    });
    system->transform().SetPosition({5.0f, 1.0f, -3.0f});
    system->Emit(200);
    for (const Particle& p : system->particles()) {
        const Vector3 offset = p.position - Vector3(5.0f, 1.0f, -3.0f);
        EXPECT_LE(offset.magnitude(), 2.0f + 1e-4f);
        // The 5 is the system's default startSpeed, which neither Make nor this test changes.
        EXPECT_NEAR(p.velocity.magnitude(), 5.0f, 1e-4f);
        // Outwards means that the velocity never points back towards the centre; the small
        // tolerance allows for rounding near a dot product of 0.
        EXPECT_GE(Vector3::Dot(offset, p.velocity), -1e-4f);
    }
}

TEST_F(ParticleSystemTest, ConeShapeFiresAlongTheEmitterForwardWithinItsAngle) {
    auto* system = Make([](ParticleSystem& s) {
        s.shape = ParticleShape::Cone;
        s.coneAngle = 30.0f;
        s.shapeRadius = 1.0f;
        s.maxParticles = 200;
    });
    system->transform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));  // forward is now +X
    system->Emit(200);
    float widest = 0.0f;
    for (const Particle& p : system->particles()) {
        const float angle = Vector3::Angle(Vector3::right(), p.velocity);
        widest = Mathf::Max(widest, angle);
        EXPECT_LE(angle, 30.0f + 1e-3f);
        EXPECT_NEAR(p.position.x, 0.0f, 1e-4f) << "the disc lies across the forward axis";
    }
    // Without this, a cone that ignored its angle and fired everything straight ahead would pass
    // the checks above.
    EXPECT_GT(widest, 15.0f) << "particles do spread";
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    // Each run starts from reset engine state and is seeded after the reset, so the seed alone
    // decides the outcome. Positions are copied out because the next run resets the engine again.
    const auto runWithSeed = [](std::uint64_t seed) {
        engine::Resets::RunAll();
        Random::InitState(seed);
        auto* system = Make([](ParticleSystem& s) {
            s.shape = ParticleShape::Sphere;
            s.burstCount = 10;
            s.rateOverTime = 20.0f;
            s.gravityModifier = 0.5f;
        });
        system->Play();
        Run(1.0f);
        std::vector<Vector3> positions;
        for (const Particle& p : system->particles()) positions.push_back(p.position);
        return positions;
    };
    const std::vector<Vector3> first = runWithSeed(42);
    // The burst gives 10 and four frames at 20 per second add 5 each, making 30.
    EXPECT_EQ(first.size(), 30u);
    EXPECT_EQ(runWithSeed(42), first);
    EXPECT_NE(runWithSeed(43), first);
}

}  // namespace
