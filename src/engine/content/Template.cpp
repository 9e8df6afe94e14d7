/*
 * Holds a parsed template's path, label and shared document, and gives references a path even when
 * empty.
 */
#include "engine/content/Template.h"

#include "engine/content/TemplateRef.h"

namespace engine {

Template::Template(std::string path, std::string fileLabel, std::shared_ptr<const TemplateDocument> document)
    : path_(std::move(path)), fileLabel_(std::move(fileLabel)), document_(std::move(document)) {}

const std::string& TemplateRef::path() const {
    // Static, because the caller receives a reference that must outlive this call.
    static const std::string none;
    return target_ ? target_->path() : none;
}

}  // namespace engine
