#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"

namespace Utils {

/// Shows what a camera sees in a UI image (a portrait of the convoy, a minimap): the camera draws
/// into a render texture sized from this object's UI rectangle times `sizeFactor`, and `rawImage`
/// shows that texture. A new texture is made only when the computed size changes.
class RenderTextureFromCamera : public engine::Behaviour {
public:
    /// A size in whole pixels.
    struct PixelSize {
        int x = 0;
        int y = 0;
        bool operator==(const PixelSize&) const = default;
    };

    /// Largest width or height a texture is made with.
    static constexpr int kMaxSize = 9998;

    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::RawImage> rawImage;
    /// Scale of the texture relative to the rectangle (0.5: half the pixels each way).
    float sizeFactor = 1.0f;
    /// The size last computed, and the size of the texture made.
    PixelSize bSize;
    PixelSize size;

    /// Uses `target` (cleared to a solid colour) and sizes its texture.
    void SetCamera(engine::Camera* target);
    /// Shows the texture in `image` and sizes it.
    void SetRawImage(engine::RawImage* image);
    /// Rectangle × `sizeFactor`, rounded half to even; makes a new texture when that differs from
    /// `size` and lies within 1..kMaxSize. Needs both the camera and the image.
    void UpdateDimensions();

    void Awake() override;
    void OnRectTransformDimensionsChange() override { UpdateDimensions(); }
    /// The texture made here goes with the component.
    void OnDestroy() override;

private:
    /// The texture this component made, destroyed when it is replaced.
    engine::Ref<engine::RenderTexture> madeTexture;
};

}  // namespace Utils
