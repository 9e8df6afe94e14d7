/*
 * Registers the rectangle's corner, border and outline fields by name, on top of those of
 * `Graphic`.
 */
#include "engine/ui/Rectangle.h"

#include "engine/content/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::Rectangle) {
    type.Base<engine::Graphic>();
    type.Field("cornerRadius", &engine::Rectangle::cornerRadius);
    type.Field("borderWidth", &engine::Rectangle::borderWidth);
    type.Field("outlineColor", &engine::Rectangle::outlineColor);
}
