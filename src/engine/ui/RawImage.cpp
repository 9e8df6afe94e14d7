/*
 * Registers the raw image's fields by name, on top of those of `Graphic`.
 */
#include "engine/ui/RawImage.h"

#include "engine/content/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::RawImage) {
    type.Base<engine::Graphic>();
    type.Field("texture", &engine::RawImage::texture);
    type.Field("uvRect", &engine::RawImage::uvRect);
}
