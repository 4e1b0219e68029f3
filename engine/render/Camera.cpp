/*
 * Turns an object's transform and a few lens settings into matrices, point conversions and picking
 * rays, and keeps the camera listed with the render system while it is enabled. Derived values are
 * not cached: a query works from the fields, transform and screen size of that moment, so setters
 * need no follow-up call. lens() brings the clip planes, size and field of view into usable
 * ranges, and the projection matrix, the viewport conversions and the rays share it, which keeps
 * picking in step with drawing. Screen points reach world space through viewport space.
 */
#include "engine/render/Camera.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float MINIMUM_NEAR = 1e-4f;
constexpr float MINIMUM_DEPTH_RANGE = 1e-4f;
constexpr float MINIMUM_FIELD_OF_VIEW = 1e-3f;
// At 180 degrees tan(fov / 2) has no finite value and scaleY would drop to 0, which
// ViewportToWorldPoint() divides by.
constexpr float MAXIMUM_FIELD_OF_VIEW = 179.0f;
constexpr float MINIMUM_ORTHOGRAPHIC_SIZE = 1e-5f;

// NaN fails every ordered comparison, so it is caught before the clamp and read as 0.
float Clamp01(float value)
{
    return std::isnan(value) ? 0.0f : Mathf::Clamp01(value);
}

} // namespace

Camera::Camera() = default;

Camera::~Camera() = default;

// m_aspectOverride is not listed, so an aspect given to SetAspect() is not part of the reflected
// data.
void Camera::Reflect(TypeBuilder<Camera>& type)
{
    type.Base<Behaviour>();
    type.Field("m_fieldOfView", &Camera::m_fieldOfView);
    type.Field("m_nearClipPlane", &Camera::m_nearClipPlane);
    type.Field("m_farClipPlane", &Camera::m_farClipPlane);
    type.Field("m_orthographic", &Camera::m_orthographic);
    type.Field("m_orthographicSize", &Camera::m_orthographicSize);
    type.Field("m_rect", &Camera::m_rect);
    type.Field("m_depth", &Camera::m_depth);
    type.Field("m_cullingMask", &Camera::m_cullingMask);
    type.Field("m_clearFlags", &Camera::m_clearFlags);
    type.Field("m_backgroundColor", &Camera::m_backgroundColor);
}

Camera* Camera::main()
{
    const RenderSystem* system = RenderSystem::current();
    if (system == nullptr || system->cameras().empty())
        return nullptr;
    for (Camera* camera : system->cameras())
    {
        if (camera->gameObject()->CompareTag("MainCamera"))
            return camera;
    }
    // The list was found non-empty above, so front() is valid here.
    return system->cameras().front();
}

int Camera::allCamerasCount()
{
    const RenderSystem* system = RenderSystem::current();
    return system != nullptr ? static_cast<int>(system->cameras().size()) : 0;
}

void Camera::GetAllCameras(std::vector<Camera*>& out)
{
    // Cleared first so that the caller gets an empty list, not its old contents, when there is no
    // render system.
    out.clear();
    if (const RenderSystem* system = RenderSystem::current())
        out = system->cameras();
}

void Camera::OnEnable()
{
    // Kept so that OnDisable() leaves the same system that was joined here, whatever
    // World::Current() returns by then.
    m_system = &World::Current().System<RenderSystem>();
    m_system->AddCamera(this, m_creationOrder);
}

void Camera::OnDisable()
{
    // Null before the first OnEnable() and after an earlier OnDisable(), which makes a repeated
    // call harmless.
    if (m_system != nullptr)
        m_system->RemoveCamera(this);
    m_system = nullptr;
}

Rect Camera::pixelRect() const
{
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    const float x0 = Clamp01(m_rect.xMin());
    const float y0 = Clamp01(m_rect.yMin());
    // An upper edge below the lower one collapses onto it, so the size is never negative: edges
    // 0.8 and 0.2 give 0.8 to 0.8, an empty rectangle.
    const float x1 = std::max(x0, Clamp01(m_rect.xMax()));
    const float y1 = std::max(y0, Clamp01(m_rect.yMax()));
    return Rect::MinMaxRect(x0 * width, y0 * height, x1 * width, y1 * height);
}

int Camera::pixelWidth() const
{
    // Rounds to nearest; a bare cast would turn 639.99 into 639.
    return static_cast<int>(std::lround(pixelRect().width));
}

int Camera::pixelHeight() const
{
    return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const
{
    // 0 is the "not set" value that ResetAspect() writes. Negative, NaN and infinite overrides
    // fall through to the pixel rectangle as well.
    if (m_aspectOverride > 0.0f && std::isfinite(m_aspectOverride))
        return m_aspectOverride;
    const Rect pixels = pixelRect();
    // An empty rectangle counts as square, because the conversions divide by the aspect.
    return pixels.height > 0.0f && pixels.width > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Camera::Lens Camera::lens() const
{
    Lens l{};
    // std::max(NaN, x) returns NaN, since the comparison inside it is false, so NaN needs its own
    // test.
    l.nearClip = std::isnan(m_nearClipPlane) ? MINIMUM_NEAR : std::max(m_nearClipPlane, MINIMUM_NEAR);
    // Measured from the corrected near plane, so this must come after it: near 0.3 with far 0.1
    // gives a far of 0.3001.
    l.farClip = std::isnan(m_farClipPlane) ? l.nearClip + MINIMUM_DEPTH_RANGE
                                           : std::max(m_farClipPlane, l.nearClip + MINIMUM_DEPTH_RANGE);
    l.aspect = aspect();
    if (m_orthographic)
    {
        // A negative size acts as its magnitude. The default 5 gives a scaleY of 0.2, so a point 5
        // units above the axis lands at 1, the top edge.
        const float size = std::isnan(m_orthographicSize)
                               ? MINIMUM_ORTHOGRAPHIC_SIZE
                               : std::max(std::abs(m_orthographicSize), MINIMUM_ORTHOGRAPHIC_SIZE);
        l.scaleY = 1.0f / size;
    }
    else
    {
        const float fov = std::isnan(m_fieldOfView)
                              ? MAXIMUM_FIELD_OF_VIEW
                              : Mathf::Clamp(m_fieldOfView, MINIMUM_FIELD_OF_VIEW, MAXIMUM_FIELD_OF_VIEW);
        // Half the angle, because the view spreads equally above and below the axis. 60 degrees
        // gives 1 / tan(30°), about 1.732.
        l.scaleY = 1.0f / Mathf::Tan(fov * Mathf::Deg2Rad * 0.5f);
    }
    return l;
}

Vector3 Camera::ToCameraSpace(const Vector3& world) const
{
    const Transform* t = transform();
    // Moves first, then unrotates. Scale stays out, so lengths in camera space remain world units
    // and z is a true depth.
    return Quaternion::Inverse(t->rotation()) * (world - t->position());
}

Vector3 Camera::ToWorldSpace(const Vector3& camera) const
{
    const Transform* t = transform();
    return t->rotation() * camera + t->position();
}

Matrix4x4 Camera::worldToCameraMatrix() const
{
    const Transform* t = transform();
    // The right-hand factor applies first, so this is the same move-then-unrotate as
    // ToCameraSpace(); change the two together.
    return Matrix4x4::Rotate(Quaternion::Inverse(t->rotation())) * Matrix4x4::Translate(-t->position());
}

Matrix4x4 Camera::cameraToWorldMatrix() const
{
    const Transform* t = transform();
    // The unit scale keeps this the inverse of worldToCameraMatrix() on a scaled object.
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
}

Matrix4x4 Camera::projectionMatrix() const
{
    const Lens l = lens();
    const float depth = l.farClip - l.nearClip;
    Matrix4x4 r;
    r(0, 0) = l.scaleY / l.aspect;
    r(1, 1) = l.scaleY;
    if (m_orthographic)
    {
        // clip z = 2 (z - near) / (far - near) - 1, w = 1.
        r(2, 2) = 2.0f / depth;
        r(2, 3) = -(l.farClip + l.nearClip) / depth;
        r(3, 3) = 1.0f;
    }
    else
    {
        // (a z + b) / z is -1 at near and +1 at far; w = z.
        r(2, 2) = (l.farClip + l.nearClip) / depth;
        // With near 1 and far 3, a is 2 and b is -3: z = 1 gives (2 - 3) / 1 = -1 and z = 3 gives
        // (6 - 3) / 3 = 1.
        r(2, 3) = -2.0f * l.farClip * l.nearClip / depth;
        r(3, 2) = 1.0f;
    }
    return r;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const
{
    const Lens l = lens();
    const Vector3 v = ToCameraSpace(world);
    // The plain divide: behind the camera (z < 0) comes out mirrored.
    const float w = m_orthographic ? 1.0f : v.z;
    // Must match projectionMatrix(). With scaleY 1 and aspect 2, the camera-space point (1, 0.5,
    // 1) gives 0.5 on both axes, hence viewport (0.75, 0.75, 1).
    const float ndcX = v.x * l.scaleY / (l.aspect * w);
    const float ndcY = v.y * l.scaleY / w;
    return {(ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const
{
    const Lens l = lens();
    const float ndcX = viewport.x * 2.0f - 1.0f;
    const float ndcY = viewport.y * 2.0f - 1.0f;
    // Multiplying by the depth undoes the perspective divide, so viewport.z has to hold the depth
    // of the wanted point.
    const float w = m_orthographic ? 1.0f : viewport.z;
    return ToWorldSpace({ndcX * w * l.aspect / l.scaleY, ndcY * w / l.scaleY, viewport.z});
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const
{
    const Rect pixels = pixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const
{
    const Rect pixels = pixelRect();
    // An empty rectangle divides by 1 instead of 0.
    const float width = pixels.width > 0.0f ? pixels.width : 1.0f;
    const float height = pixels.height > 0.0f ? pixels.height : 1.0f;
    return {(screen.x - pixels.x) / width, (screen.y - pixels.y) / height, screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector2& viewport) const
{
    const Lens l = lens();
    const float ndcX = viewport.x * 2.0f - 1.0f;
    const float ndcY = viewport.y * 2.0f - 1.0f;
    const float w = m_orthographic ? 1.0f : l.nearClip;
    // In camera space first: the direction does not suffer from subtracting
    // two nearby world positions.
    const Vector3 onNear{ndcX * w * l.aspect / l.scaleY, ndcY * w / l.scaleY, l.nearClip};
    const Quaternion rotation = transform()->rotation();
    // Orthographic rays are all parallel. In perspective the camera sits at the origin of its own
    // space, so the near-plane point is also the direction; its z is at least MINIMUM_NEAR, so it
    // has a length to normalise.
    const Vector3 direction = m_orthographic ? Vector3::forward() : onNear;
    // The origin is rotated and moved, the direction only rotated, as a position must not leak
    // into it.
    return Ray(ToWorldSpace(onNear), rotation * direction.normalized());
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const
{
    const Vector3 viewport = ScreenToViewportPoint({screen.x, screen.y, 0.0f});
    return ViewportPointToRay({viewport.x, viewport.y});
}

CameraView Camera::view() const
{
    CameraView v;
    v.camera = this;
    v.worldToCamera = worldToCameraMatrix();
    v.projection = projectionMatrix();
    v.position = transform()->position();
    v.pixelRect = pixelRect();
    v.clearFlags = m_clearFlags;
    v.backgroundColor = m_backgroundColor;
    v.cullingMask = m_cullingMask;
    return v;
}

bool EnumNames<CameraClearFlags>::TryParse(std::string_view name, CameraClearFlags& value)
{
    // A name without a row here has no enumerator to map to, so a new clear flag needs its own
    // row.
    static constexpr EnumName<CameraClearFlags> TABLE[] = {
        {"SOLID_COLOR", CameraClearFlags::SOLID_COLOR},
        {"DEPTH_ONLY", CameraClearFlags::DEPTH_ONLY},
        {"NOTHING", CameraClearFlags::NOTHING},
    };
    return TryParseEnumName(TABLE, name, value);
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Camera);
