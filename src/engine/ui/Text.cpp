/*
 * Registers the text's string, size and alignment by name, on top of the fields of `Graphic`.
 */
#include "engine/ui/Text.h"

#include "engine/content/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::Text) {
    using engine::TextAnchor;
    type.Base<engine::Graphic>();
    type.Field("text", &engine::Text::text);
    type.Field("fontSize", &engine::Text::fontSize);
    // Each name is paired with its enumerator explicitly; a value added to `TextAnchor` needs a
    // pair here to have a name.
    type.Enum("alignment", &engine::Text::alignment,
              {{"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter}, {"UpperRight", TextAnchor::UpperRight},
               {"MiddleLeft", TextAnchor::MiddleLeft}, {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
               {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter}, {"LowerRight", TextAnchor::LowerRight}});
}
