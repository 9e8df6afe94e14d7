#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

// Types registered for the content tests (ContentTestTypes.cpp), covering every field kind.
namespace engine::contenttest {

enum class Mode { Once, Loop, PingPong };

struct Waypoint {
    Vector3 position;
    float wait = 1.0f;
    Ref<SceneObject> marker;
    Mode mode = Mode::Once;
};

struct Route {
    std::string name = "route";
    std::vector<Waypoint> points;
};

/// A settings asset with values, a list, nested structs and references to other content.
struct Tuning : Asset {
    int lives = 3;
    float speed = 2.5f;
    std::vector<std::string> names;
    Route route;
    TemplateRef vehicle;
    const Tuning* fallback = nullptr;
};

struct OtherAsset : Asset {
    int x = 0;
};

/// A component other components refer to.
struct Target : Behaviour {
    int value = 0;
};

/// How many times any `Kinds` was awakened, and what its references held at that moment.
struct AwakeLog {
    int count = 0;
    bool targetSetAtAwake = false;
    int hitsAtAwake = -1;
    /// Whether its `object` reference was active in the hierarchy.
    bool objectActiveAtAwake = false;
    /// `PrepareWake` calls, the sum of the `count` field each saw, and the awakenings made before them.
    int prepared = 0;
    int countsAtPrepare = 0;
    int awakenedAtPrepare = 0;
};
AwakeLog& Awakened();

/// One designer field of every kind, plus run-time state that is not a field.
struct Kinds : Behaviour {
    bool flag = false;
    int count = 7;
    std::uint8_t small = 1;
    float speed = 1.5f;
    double precise = 0.25;
    std::string label = "default";
    Vector2 size{1.0f, 2.0f};
    Vector3 offset{0.0f, 1.0f, 0.0f};
    Vector4 packed{1.0f, 2.0f, 3.0f, 4.0f};
    Quaternion turn;
    Color tint = Color::white();
    Mode mode = Mode::Loop;
    Ref<SceneObject> object;
    Ref<Transform> anchor;
    Ref<Target> target;
    Tuning* tuning = nullptr;
    TemplateRef spawn;
    Waypoint waypoint;
    std::vector<int> numbers{1, 2};
    std::vector<Mode> modes;
    std::vector<Waypoint> path;
    std::vector<Ref<Target>> targets;

    int hits = 0;  ///< run-time state

    void PrepareWake() override;
    void Awake() override;
};

/// Carries the reference of the documented error example ("Chunk.spline").
struct Chunk : Behaviour {
    Ref<Target> spline;
};

}  // namespace engine::contenttest
