#pragma once

namespace TarvoTools::Core::DesignPatterns::Datastores {

/// Base of an element's own saved record: a plain struct registered with its persisted fields.
struct ElementSave {};

}  // namespace TarvoTools::Core::DesignPatterns::Datastores
