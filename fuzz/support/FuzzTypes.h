#pragma once
// Types registered for the fuzz targets only: between them one field of every kind the content
// and save readers know, so the fuzzer can reach every reader.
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
#include "engine/signals/Event.h"

namespace fuzzing {

enum class Shape { Box, Ball };

struct Point {
    engine::Vector3 at;
    engine::Ref<engine::SceneObject> marker;
    std::vector<Point> more;  ///< lets content nest as deep as it likes
};

struct Settings : engine::Asset {
    int count = 0;
    std::vector<Point> points;
    const Settings* next = nullptr;
    engine::TemplateRef spawn;
};

/// What `Probe` refers to by component, and what its events call.
struct Marker : engine::Behaviour {
    int value = 0;
    std::string label;
    void Add(int amount) { value += amount; }
    void Name(const std::string& text) { label = text; }
    void Point(Marker* other) { value += other ? 1 : 0; }
    void Mark(bool on, const engine::Vector3&) { value += on ? 1 : 0; }
};

/// One field of every plain kind, integers at every width, plus a reference a save leaves out: the
/// data of the save targets and the values of `Probe`.
struct Record {
    bool flag = false;
    std::int8_t tiny = 0;
    std::uint8_t byte = 0;
    std::int16_t shortValue = 0;
    std::uint16_t port = 0;
    std::int32_t level = 0;
    std::uint32_t mask = 0;
    std::int64_t big = 0;
    std::uint64_t huge = 0;
    float speed = 0.0f;
    double precise = 0.0;
    std::string label;
    engine::Vector2 size;
    engine::Vector3 at;
    engine::Vector4 packed;
    engine::Quaternion turn;
    engine::Color tint;
    Shape shape = Shape::Box;
    std::vector<Shape> shapes;
    std::vector<std::string> names;
    std::vector<std::vector<float>> grid;
    Point point;
    std::vector<Point> points;
    engine::Ref<engine::SceneObject> object;
};

/// A component with every kind of content field: the plain values of `Record`, references and events.
struct Probe : engine::Behaviour {
    Record values;
    engine::Ref<engine::SceneObject> object;
    engine::Ref<engine::Transform> anchor;
    engine::Ref<Marker> marker;
    engine::Ref<Settings> settingsRef;
    Settings* settings = nullptr;
    engine::TemplateRef spawn;
    std::vector<engine::Ref<Marker>> markers;
    engine::Event<> onClick;
    engine::Event<bool> onSwitch;
};

}  // namespace fuzzing
