#pragma once
#include "brisk/engines/kinematic/BriskbodyTypes.h"

namespace BriskEngines {

/// The per-class declaration of a body kind: its layer band, whether it may ever become a physics
/// body and, optionally, the body type it is forced to when it is set up. A body class passes its
/// declaration to the `Briskbody` constructor, which copies it into the body's fields.
struct BriskbodyAttribute {
    /// Declaration that leaves the body type to the designer.
    constexpr BriskbodyAttribute(LayerRangeTypes layerRangeType, bool canBePhysic)
        : layerRangeType(layerRangeType), canBePhysic(canBePhysic) {}
    /// Declaration that forces `bodyTypeAtStart` when the body is set up.
    constexpr BriskbodyAttribute(LayerRangeTypes layerRangeType, bool canBePhysic, BodyTypes bodyTypeAtStart)
        : layerRangeType(layerRangeType),
          canBePhysic(canBePhysic),
          forceBodyTypeAtStart(true),
          bodyTypeAtStart(bodyTypeAtStart) {}

    LayerRangeTypes layerRangeType;
    bool canBePhysic;
    bool forceBodyTypeAtStart = false;
    BodyTypes bodyTypeAtStart = BodyTypes::Kinematic;
};

}  // namespace BriskEngines
