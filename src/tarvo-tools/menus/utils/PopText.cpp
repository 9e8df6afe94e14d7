/*
 * Shows a text over a world point for a limited time. Pop fills in the label, optionally starts
 * the particles and builds one tween sequence for the whole life of the text, whose completion
 * returns the object to its pool. Meanwhile LateUpdate projects the stored world point through the
 * live camera and moves the text there.
 */
#include "tarvo-tools/menus/utils/PopText.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "tarvo-tools/camera/CameraManager.h"

namespace TarvoTools::Menus::Utils {

void PopText::Pop(engine::Vector3 _position, const std::string& _text, int _fontSize, engine::Color _color,
                  bool _particleSystem, float _duration) {
    engine::CanvasGroup* group = canvasGroup.Get();
    engine::Text* label = text.Get();
    if (!group || !label) {
        engine::Log::Error(engine::Log::Format("PopText on \"{0}\": Pop needs a canvasGroup and a text", name()));
        return;
    }
    worldPosition = _position;
    label->text = _text;
    label->fontSize = _fontSize;
    label->color = _color;
    if (_particleSystem) {
        // The effect and its scaler are both optional; the text pops without them.
        if (engine::ParticleSystem* effect = particleSystem.Get()) {
            effect->startColor = _color;
            effect->Play();
        }
        if (engine::UIParticles* scaler = particleScaler.Get())
            scaler->size = particleSystemSizeFactor * static_cast<float>(_fontSize);
    }

    const float d = _duration;
    engine::Transform& popped = group->transform();
    group->alpha = 0;
    popped.SetLocalScale(engine::Vector3::zero());
    // An earlier sequence still running on this object would fight over alpha and scale, and its
    // completion would return the text to the pool too early.
    sequence.Kill();
    sequence = engine::Tweens::CreateSequence();
    // With d = 2 the text fades in until 0.2 and grows until 0.4, holds, shrinks from 1 to 2 and
    // fades out from 1.4 to 2.
    sequence.Insert(0, engine::Tweens::Fade(group, 1.0f, 0.1f * d));
    sequence.Insert(0, engine::Tweens::Scale(&popped, engine::Vector3::one(), 0.2f * d).SetEase(engine::Ease::OutBack));
    sequence.Insert(0.7f * d, engine::Tweens::Fade(group, 0.0f, 0.3f * d));
    sequence.Insert(0.5f * d, engine::Tweens::Scale(&popped, engine::Vector3::zero(), 0.5f * d).SetEase(engine::Ease::InSine));
    const engine::Ref<PopText> self(this);
    sequence.OnComplete([self] {
        if (PopText* done = self.Get()) done->Unclone();
    });
    LateUpdate();  // on the point from the first frame
}

void PopText::LateUpdate() {
    // The live manager only: a floating text never creates a camera manager.
    const TarvoTools::CameraManager::CameraManager* manager = TarvoTools::CameraManager::CameraManager::LiveInstance();
    const engine::Camera* camera = manager ? manager->Camera() : nullptr;
    // Without a live manager and camera the text stays where it was last placed.
    if (!camera) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(worldPosition);
    engine::Transform& placed = transform();
    // Only x and y come from the projection; the text keeps its own z.
    placed.SetPosition({screen.x, screen.y, placed.position().z});
}

}  // namespace TarvoTools::Menus::Utils

ENGINE_REGISTER_TYPE(TarvoTools::Menus::Utils::PopText) {
    using PopText = TarvoTools::Menus::Utils::PopText;
    type.Base<engine::Behaviour>();
    type.Field("canvasGroup", &PopText::canvasGroup);
    type.Field("text", &PopText::text);
    type.Field("particleSystemSizeFactor", &PopText::particleSystemSizeFactor);
    type.Field("particleSystem", &PopText::particleSystem);
    type.Field("particleScaler", &PopText::particleScaler);
}
