#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "gameplay-utils/ZombiMovement.h"

namespace Utils {

/// Sits on the zombie's visible renderer and tells the zombie when any camera starts seeing it and
/// when no camera sees it any more, so the zombie walks only while it is on screen.
class ZombiVisibilityRelay : public engine::Component {
public:
    engine::Ref<ZombiMovement> zombiMovement;

    void OnBecameVisible() override { Relay(true); }
    void OnBecameInvisible() override { Relay(false); }
    bool listensForVisibility() const override { return true; }

private:
    void Relay(bool visible);
};

}  // namespace Utils
