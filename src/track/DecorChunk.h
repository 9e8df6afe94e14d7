#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Decors {

/// The root of a background piece of the decor strip, marking where it begins and ends along z.
class Chunk final : public engine::Behaviour {
public:
    /// Designer: where the piece begins.
    engine::Ref<engine::Transform> startPoint;
    /// Designer: where the piece ends (further along +z than `startPoint`).
    engine::Ref<engine::Transform> endPoint;

    engine::Transform* StartPoint() const { return startPoint.Get(); }
    engine::Transform* EndPoint() const { return endPoint.Get(); }
};

}  // namespace Decors
