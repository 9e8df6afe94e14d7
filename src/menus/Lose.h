#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "tarvo-tools/menus/manager/Menu.h"

namespace Menus {

/// The lose screen: once shown, an explosion plays and a quarter of a second later the title
/// swells in, on unscaled time so it plays whatever the game's time scale. It may carry an offer
/// (a rewarded skip, say) that keeps the screen up until the player has answered it.
class Lose : public TarvoTools::Menus::Menu {
public:
    engine::Ref<engine::ParticleSystem> explosionParticleSystem;
    /// The title's opacity group; its object is the one that swells.
    engine::Ref<engine::CanvasGroup> titleCanvasGroup;
    /// Designer value, may be empty: the offer's object. While it is active in the scene the level
    /// flow keeps the screen up instead of going on to the retry; content deactivates it once the
    /// offer is answered or has run out.
    engine::Ref<engine::SceneObject> offer;

    /// The screen waits for the player's answer to its offer.
    bool HoldsOffer() const;

protected:
    void OnShowStart() override;
    void OnShowEnd() override;
};

}  // namespace Menus
