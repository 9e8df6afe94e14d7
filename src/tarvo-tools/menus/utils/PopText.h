#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticles.h"
#include "tarvo-tools/core/patterns/Prototype.h"

namespace TarvoTools::Menus::Utils {

/// A floating text (a score, a bonus) that follows a world point on screen, pops in, holds and pops
/// out, optionally with a burst of particles in its colour; then it goes back to its pool. Pop a copy:
/// `popTextTemplate->Clone()->Pop(...)`.
class PopText : public Core::DesignPatterns::Prototype<PopText> {
public:
    /// After the cameras have been placed for the frame, so the text sits on this frame's view.
    static constexpr int kExecutionOrder = 1000;

    /// Shows `_text` over the world point `_position` for `_duration` seconds, at `_fontSize` in
    /// `_color`, with the particle effect if `_particleSystem`.
    void Pop(engine::Vector3 _position, const std::string& _text, int _fontSize, engine::Color _color,
             bool _particleSystem, float _duration);

    int executionOrder() const override { return kExecutionOrder; }
    void LateUpdate() override;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> text;
    /// Particle size per point of font size.
    float particleSystemSizeFactor = 0.75f;
    engine::Ref<engine::ParticleSystem> particleSystem;
    /// The UI particles drawn with the text, sized from the font size.
    engine::Ref<engine::UIParticles> particleScaler;

protected:
    void OnClone() override {}
    /// A text back in the pool stops animating.
    void OnUnclone() override { sequence.Kill(); }

private:
    engine::Sequence sequence;
    /// The world point followed.
    engine::Vector3 worldPosition;
};

}  // namespace TarvoTools::Menus::Utils
