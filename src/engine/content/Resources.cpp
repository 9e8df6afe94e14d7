/*
 * Finds assets and templates by name through one helper, `LoggedLookup`, which gives each lambda
 * the content library and a problem report to load with. `ReportWrongType` serves the `Load`
 * template in the header, which calls it after its cast has failed.
 */
#include "engine/content/Resources.h"

#include "engine/content/TypeRegistry.h"
#include "engine/content/internal/LoggedLookup.h"

namespace engine {

Asset* Resources::LoadAsset(std::string_view name) {
    return content::LoggedLookup<Asset*>("Resources.Load", name, false, "resource",
                                         [&](content::ContentLibrary& library, content::ProblemReport& problems) {
                                             return library.LoadAsset(name, problems);
                                         });
}

TemplateRef Resources::LoadTemplate(std::string_view name) {
    return content::LoggedLookup<TemplateRef>(
        "Resources.LoadTemplate", name, false, "resource template",
        [&](content::ContentLibrary& library, content::ProblemReport& problems) {
            return library.LoadTemplate(content::TemplateFolder::Resources, name, problems);
        });
}

void Resources::ReportWrongType(std::string_view name, const Asset& asset, std::type_index wanted) {
    // `typeid` on the reference gives the asset's dynamic type, so the message names the concrete
    // type found in the file and not `Asset`.
    Log::Error(Log::Format("Resources.Load: resource {0} is a {1}, not a {2}", content::Quote(name),
                           TypeRegistry::NameOf(typeid(asset)), TypeRegistry::NameOf(wanted)));
}

}  // namespace engine
