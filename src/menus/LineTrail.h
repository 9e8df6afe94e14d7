#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Line.h"

namespace Menus {

/// Draws the tutorial finger's trail as a UI line: every frame the line runs through the trail's
/// recorded points, newest first, in this object's local space. The point buffers are sized when
/// the scene that holds it is loaded (it waits asleep in the tutorial menu), and again at its start.
class LineTrail : public engine::Behaviour {
public:
    /// The trail of the moving finger, and the line that draws it.
    engine::Ref<engine::TrailRenderer> trailRenderer;
    engine::Ref<engine::Line> line;
    /// Most trail points the line shows.
    std::int32_t maxPosition = 25;
    /// The trail's points this frame, oldest first, and the line's, newest first.
    std::vector<engine::Vector3> trailPositions;
    std::vector<engine::Vector2> linePositions;

    void PrepareWake() override;
    void Start() override;
    void Update() override;

private:
    /// Sizes the point buffers, and `shape`'s if given, for `maxPosition` points (no allocation
    /// when they already are).
    void SizeBuffers(engine::Line* shape);
};

}  // namespace Menus
