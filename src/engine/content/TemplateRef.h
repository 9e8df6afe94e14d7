#pragma once
#include <memory>
#include <string>
#include <utility>

#include "engine/content/Template.h"

namespace engine {

/// A designer field naming a template, written `{"template": "track/straight"}`. Empty when unset;
/// copies share the one parsed template, and two references are equal when they name the same one.
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::shared_ptr<const Template> target) : target_(std::move(target)) {}

    const Template* get() const { return target_.get(); }
    const Template* operator->() const { return target_.get(); }
    explicit operator bool() const { return target_ != nullptr; }
    /// The template's path, or empty for an empty reference.
    const std::string& path() const;

    bool operator==(const TemplateRef& other) const { return target_ == other.target_; }

private:
    std::shared_ptr<const Template> target_;
};

}  // namespace engine
