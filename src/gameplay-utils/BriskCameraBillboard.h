#pragma once
#include "engine/core/Behaviour.h"

namespace Utils {

/// Keeps a flat scenery sprite facing the screen: every frame its world rotation becomes that of the
/// camera manager's object, which carries the game's camera. Without a camera manager it stays as
/// it is.
class BriskCameraBillboard : public engine::Behaviour {
public:
    void Update() override;
};

}  // namespace Utils
