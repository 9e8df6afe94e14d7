#pragma once
#include <memory>
#include <string>

namespace engine {

/// The parsed content of a template file, private to the content facility.
struct TemplateDocument;

/// A template: one object tree read from `assets/templates/<path>.template.json` (or a
/// resource template), parsed once and shared. `Instantiate` builds copies of it.
class Template {
public:
    Template(std::string path, std::string fileLabel, std::shared_ptr<const TemplateDocument> document);

    /// The path it was loaded by ("track/straight"), or its resource name.
    const std::string& path() const { return path_; }
    /// Where it was read from, as messages name it ("assets/templates/track/straight.template.json").
    const std::string& fileLabel() const { return fileLabel_; }
    const TemplateDocument& document() const { return *document_; }

private:
    std::string path_;
    std::string fileLabel_;
    std::shared_ptr<const TemplateDocument> document_;
};

}  // namespace engine
