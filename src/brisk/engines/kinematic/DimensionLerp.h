#pragma once

namespace BriskEngines::BriskCharacters {

/// One physics step of a timed collider resize that waits for room: the progress advances by
/// `deltaFixed`, the blend factor (1 once `lerpTime` has passed, at once for a `lerpTime` of 0 or
/// less) goes to `tryBlend`, which applies the blended dimensions if they fit and says whether they
/// did. A blend that did not fit takes the step back off the progress, so the same dimensions are
/// tried again next step; one that fitted at factor 1 ends the resize.
template <class TryBlend>
void AdvanceDimensionLerp(bool& inLerp, float& progress, float lerpTime, float deltaFixed, TryBlend&& tryBlend) {
    if (!inLerp) return;
    progress += deltaFixed;
    float blend = lerpTime > 0.0f ? progress / lerpTime : 1.0f;
    const bool reachesEnd = blend >= 1.0f;
    if (reachesEnd) blend = 1.0f;
    if (tryBlend(blend)) {
        if (reachesEnd) inLerp = false;
    } else {
        progress -= deltaFixed;
    }
}

}  // namespace BriskEngines::BriskCharacters
