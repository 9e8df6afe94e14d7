/*
 * Scores each usable child by whether it sees its look-at target and picks the best one.
 * ChooseChild updates a child before scoring it, because ShotQuality reads the pose and lens from
 * the child's state. The score combines a view test in the camera's frame with a ray cast towards
 * the target.
 */
#include "engine/vcam/ClearShot.h"

#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace engine::vcam {
namespace {

/// Whether `local` (a direction in the camera's own frame, +Z forward) lies inside the view of a
/// lens with this vertical field of view on the current screen.
bool InsideView(const Vector3& local, float verticalFovDegrees) {
    // A point level with or behind the camera would otherwise pass or fail on a meaningless sign.
    if (local.z <= 0.0f) return false;
    const float halfVertical = std::tan(verticalFovDegrees * 0.5f * Mathf::Deg2Rad);
    const float aspect = Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height())
                                              : 1.0f;
    // The view widens with depth: at 60 degrees and z = 10, |y| may reach about 5.77, and on a
    // 16:9 screen |x| about 10.26.
    return std::abs(local.y) <= halfVertical * local.z && std::abs(local.x) <= halfVertical * aspect * local.z;
}

}  // namespace

float ClearShot::ShotQuality(const VirtualCameraBase& child) const {
    const Transform* target = child.LookAtTarget();
    if (!target) return 1.0f;
    const CameraState& state = child.State();
    const Vector3 toTarget = target->position() - state.position;
    const float distance = toTarget.magnitude();
    // Camera and target practically coincide, so there is no direction to normalise for the ray.
    if (distance <= 1e-5f) return 1.0f;
    if (!InsideView(Quaternion::Inverse(state.rotation) * toTarget, state.lens.fieldOfView)) return 0.0f;
    RaycastHit hit;
    // The ray ends at the target's position, so colliders beyond it do not count.
    if (!Physics::Raycast(state.position, toTarget / distance, hit, distance, collideAgainst)) return 1.0f;
    const Transform* blocker = hit.transform();
    // A hit on the target or on something below it in the hierarchy means the ray arrived; a hit
    // without a transform counts as blocked.
    return blocker && (blocker == target || blocker->IsChildOf(*target)) ? 1.0f : 0.0f;
}

VirtualCameraBase* ClearShot::ChooseChild(float deltaTime) {
    VirtualCameraBase* best = nullptr;
    float bestQuality = -1.0f;
    for (const Ref<VirtualCameraBase>& ref : ChildCameras()) {
        VirtualCameraBase* child = ref.Get();
        if (!IsUsable(child)) continue;
        child->UpdateCameraState(deltaTime);
        const float quality = ShotQuality(*child);
        // Scores are 0 or 1 and bestQuality starts at -1, so the first usable child wins by the
        // first test and best is set before its priority is read. Strict comparisons keep the
        // earlier child on a full tie.
        if (quality > bestQuality || (quality == bestQuality && child->priority > best->priority)) {
            best = child;
            bestQuality = quality;
        }
    }
    return best;
}

}  // namespace engine::vcam

ENGINE_REGISTER_TYPE(engine::vcam::ClearShot) {
    type.Base<engine::vcam::SwitchingRig>();
    type.Field("collideAgainst", &engine::vcam::ClearShot::collideAgainst);
}
