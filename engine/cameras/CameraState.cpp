/*
 * Blends two camera views part by part; t is passed on as given, so 1.1 lands a tenth of the way
 * past the target.
 */
#include "engine/cameras/CameraState.h"

#include "engine/math/Mathf.h"

namespace engine {

CameraState CameraState::Lerp(const CameraState& from, const CameraState& to, float t)
{
    CameraState state;
    state.position = Vector3::LerpUnclamped(from.position, to.position, t);
    state.rotation = Quaternion::SlerpUnclamped(from.rotation, to.rotation, t);
    state.fieldOfView = Mathf::LerpUnclamped(from.fieldOfView, to.fieldOfView, t);
    return state;
}

} // namespace engine
