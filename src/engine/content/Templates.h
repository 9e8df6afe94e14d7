#pragma once
#include <string_view>

#include "engine/content/TemplateRef.h"

namespace engine {

/// Templates of the open content folder by path: "track/straight" is
/// `templates/track/straight.template.json`. Each is parsed once and cached.
class Templates {
public:
    /// The template at `path`; empty, with an error logged, when it is missing, broken or the path
    /// leaves the templates folder.
    static TemplateRef Load(std::string_view path);
};

}  // namespace engine
