#pragma once
#include "brisk/engines/kinematic/BriskbodyTypes.h"

namespace BriskEngines {

/// The per-class declaration of a body kind: its layer band, whether it may ever become a physics
/// body and, optionally, the body type it is forced to when it is set up. A body class passes its
/// declaration to the `Briskbody` constructor, which copies it into the body's fields.
struct BriskbodyAttribute {
    /// Declaration that leaves the body type to the designer.
    constexpr BriskbodyAttribute(LayerRangeTypes inLayerRangeType, bool inCanBePhysic)
        : layerRangeType(inLayerRangeType), canBePhysic(inCanBePhysic) {}
    /// Declaration that forces `bodyTypeAtStart` when the body is set up.
    constexpr BriskbodyAttribute(LayerRangeTypes inLayerRangeType, bool inCanBePhysic, BodyTypes inBodyTypeAtStart)
        : layerRangeType(inLayerRangeType),
          canBePhysic(inCanBePhysic),
          forceBodyTypeAtStart(true),
          bodyTypeAtStart(inBodyTypeAtStart) {}

    LayerRangeTypes layerRangeType;
    bool canBePhysic;
    bool forceBodyTypeAtStart = false;
    BodyTypes bodyTypeAtStart = BodyTypes::Kinematic;
};

}  // namespace BriskEngines
