#pragma once
#include "engine/core/Object.h"

namespace TarvoTools::Core::Extensions {

/// Destruction that never tears an object down in the middle of a frame.
class ObjectX {
public:
    /// Destroys `object` at the end of the frame whatever `forceImmediate` says (nothing for null) and
    /// returns null, so a caller can clear its pointer in the same line.
    template <class T>
    static T* SafeDestroy(T* object, bool forceImmediate = false) {
        (void)forceImmediate;
        engine::Object::Destroy(object);
        return nullptr;
    }
};

}  // namespace TarvoTools::Core::Extensions
