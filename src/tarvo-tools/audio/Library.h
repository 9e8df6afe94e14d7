#pragma once
#include "tarvo-tools/audio/LibraryElement.h"
#include "tarvo-tools/core/save/datastores/Store.h"

namespace TarvoTools::EasyAudios {

/// The designer's ordered list of sounds the audio manager can play, by index or by name.
class Library : public Core::DesignPatterns::Datastores::Store<LibraryElement> {};

}  // namespace TarvoTools::EasyAudios
