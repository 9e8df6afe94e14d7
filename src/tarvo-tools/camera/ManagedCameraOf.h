#pragma once
#include "engine/core/SceneObject.h"
#include "tarvo-tools/camera/ManagedCamera.h"

namespace TarvoTools::CameraManager {

/// A managed camera over a virtual camera of kind `T`: the wiring looks for a `T`, and `typed()` is
/// the typed view of `virtualCameraBase` (nullptr when it is of another kind).
template <class T>
class ManagedCameraOf : public ManagedCamera {
protected:
    T* typed() const { return dynamic_cast<T*>(VirtualCameraBase()); }
    void Wire() override {
        if (!virtualCameraBase) virtualCameraBase = GetComponent<T>();
    }
};

}  // namespace TarvoTools::CameraManager
