/*
 * Keeps a camera's render texture matched to the pixel size of a UI rectangle and hands that
 * texture to an image. Awake, both setters and rectangle changes all end in UpdateDimensions,
 * which decides whether a texture has to be made. The component remembers the texture it made
 * itself, because that is the one it may destroy.
 */
#include "gameplay-utils/RenderTextureFromCamera.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"

namespace Utils {

void RenderTextureFromCamera::Awake() {
    // A camera set in content goes through SetCamera too, so it gets the solid colour clearing
    // like one given at run time.
    if (engine::Camera* target = camera.Get()) SetCamera(target);
}

void RenderTextureFromCamera::SetCamera(engine::Camera* target) {
    camera = target;
    if (target) target->clearFlags = engine::CameraClearFlags::SolidColor;
    UpdateDimensions();
}

void RenderTextureFromCamera::SetRawImage(engine::RawImage* image) {
    rawImage = image;
    UpdateDimensions();
}

void RenderTextureFromCamera::UpdateDimensions() {
    engine::Camera* target = camera.Get();
    engine::RawImage* image = rawImage.Get();
    // Nothing is recorded until both are present, so the camera and the image can be set in either
    // order and the second one triggers the work.
    if (!target || !image) return;
    const auto* area = dynamic_cast<const engine::RectTransform*>(&transform());
    if (!area) {
        engine::Log::Error(engine::Log::Format(
            "RenderTextureFromCamera on \"{0}\": not a UI object, no rectangle to size from", name()));
        return;
    }
    const engine::Rect rect = area->rect();
    const PixelSize computed{engine::Mathf::RoundToInt(rect.width * sizeFactor),
                             engine::Mathf::RoundToInt(rect.height * sizeFactor)};
    // bSize takes every computed size, even one refused below, while size changes only when a
    // texture is made. A 200 by 101 rectangle at factor 0.5 computes 100 by 50, since 50.5 rounds
    // to the even number.
    bSize = computed;
    if (computed == size) return;
    // A collapsed or oversized rectangle keeps the present texture and size, so going back to the
    // former size makes nothing new.
    if (computed.x < 1 || computed.y < 1 || computed.x > kMaxSize || computed.y > kMaxSize) return;
    size = computed;
    if (engine::RenderTexture* current = target->targetTexture.Get()) {
        // Ours is destroyed rather than only emptied, or every resize would leave one behind; a
        // texture someone else gave the camera is theirs to keep.
        if (current == madeTexture.Get())
            engine::Object::Destroy(current);
        else
            current->Release();
    }
    auto* texture = new engine::RenderTexture(size.x, size.y, 16, engine::RenderTextureFormat::ARGB32);
    madeTexture = texture;
    target->targetTexture = texture;
    image->texture = texture->name();
}

void RenderTextureFromCamera::OnDestroy() { engine::Object::Destroy(madeTexture.Get()); }

}  // namespace Utils

ENGINE_REGISTER_TYPE(Utils::RenderTextureFromCamera) {
    using Utils::RenderTextureFromCamera;
    type.Base<engine::Behaviour>();
    type.Field("camera", &RenderTextureFromCamera::camera);
    type.Field("rawImage", &RenderTextureFromCamera::rawImage);
    type.Field("sizeFactor", &RenderTextureFromCamera::sizeFactor);
}
