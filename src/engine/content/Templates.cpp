/*
 * Loads a template by path from the templates folder, leaving LoggedLookup to supply the library
 * and the problem report.
 */
#include "engine/content/Templates.h"

#include "engine/content/internal/LoggedLookup.h"

namespace engine {

TemplateRef Templates::Load(std::string_view path) {
    return content::LoggedLookup<TemplateRef>(
        "Templates.Load", path, true, "template", [&](content::ContentLibrary& library, content::ProblemReport& problems) {
            return library.LoadTemplate(content::TemplateFolder::Templates, path, problems);
        });
}

}  // namespace engine
