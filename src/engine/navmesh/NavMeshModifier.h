#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {

/// Marks the geometry of its object and everything below it for navigation baking: which area it
/// bakes as, or that it stays out of the mesh altogether. The nearest modifier above a collider wins.
class NavMeshModifier final : public Behaviour {
public:
    /// Area name from the navigation settings; "Not Walkable" carves the geometry out of the mesh.
    std::string area = "Walkable";
    /// Leaves this object's geometry and its children's out of the bake.
    bool ignoreFromBuild = false;
};

}  // namespace engine
