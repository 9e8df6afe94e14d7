#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/navmesh/NavMeshData.h"
#include "engine/navmesh/NavMeshSurface.h"

namespace BriskKit::Helpers {

/// Lets a template carry its own navigation mesh: when the object is created, its surface gets the
/// baked data stored next to the template, so copies appended at run time need no baking.
class NavMeshTemplateHelper final : public engine::Behaviour {
public:
    /// Agent type the stored data was baked for.
    std::string navMeshId = "Default";
    engine::Ref<engine::NavMeshSurface> navMeshSurface;
    engine::Ref<engine::NavMeshData> navMeshData;

    /// Hands `navMeshData` to `navMeshSurface`. A missing surface or missing data is logged with the
    /// object's name; the surface then bakes its own tree when first needed.
    void Awake() override;
};

}  // namespace BriskKit::Helpers
