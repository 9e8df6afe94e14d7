#pragma once
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "tarvo-tools/menus/manager/Menu.h"

namespace Menus {

/// The lose screen: once shown, an explosion plays and a quarter of a second later the title
/// swells in, on unscaled time so it plays whatever the game's time scale.
class Lose : public TarvoTools::Menus::Menu {
public:
    engine::Ref<engine::ParticleSystem> explosionParticleSystem;
    /// The title's opacity group; its object is the one that swells.
    engine::Ref<engine::CanvasGroup> titleCanvasGroup;

protected:
    void OnShowStart() override;
    void OnShowEnd() override;
};

}  // namespace Menus
