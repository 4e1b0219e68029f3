#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/content/FieldTraits.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class RenderSystem;

// A view into the scene from its object's position and rotation (scale is
// ignored), looking along the object's forward (+z), y up, left-handed.
//
// Spaces: screen points are pixels with the origin at the bottom-left of the
// screen; viewport points are [0, 1]² over the camera's rect, same
// orientation. In both, z is the depth along the camera's forward in world
// units (0 at the camera). World to screen uses the plain projective divide:
// points behind the camera come out mirrored with a negative z.
//
// The aspect ratio follows the camera's pixel rectangle on engine::Screen
// unless set. Clip planes and field of view are used within sane limits
// (near at least 1e-4, far beyond near, field of view in [1e-3, 179]).
class Camera : public Behaviour
{
public:
    Camera();
    ~Camera() override;

    // The first live camera on an object tagged "MainCamera", else the first
    // live camera (creation order); null when there is none. Live: enabled
    // on an active object.
    static Camera* main();
    static int allCamerasCount();
    static void GetAllCameras(std::vector<Camera*>& out);

    // Vertical, in degrees; 60 by default.
    float fieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }
    float nearClipPlane() const { return m_nearClipPlane; }
    void SetNearClipPlane(float distance) { m_nearClipPlane = distance; }
    float farClipPlane() const { return m_farClipPlane; }
    void SetFarClipPlane(float distance) { m_farClipPlane = distance; }
    bool orthographic() const { return m_orthographic; }
    void SetOrthographic(bool value) { m_orthographic = value; }
    // Half the view's height in world units, when orthographic; 5 by default.
    float orthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float halfHeight) { m_orthographicSize = halfHeight; }

    // Width over height: the pixel rectangle's, unless set.
    float aspect() const;
    void SetAspect(float aspect) { m_aspectOverride = aspect; }
    void ResetAspect() { m_aspectOverride = 0.0f; }

    // Where on the screen the camera draws, normalised (0, 0, 1, 1: all of it).
    const Rect& rect() const { return m_rect; }
    void SetRect(const Rect& normalized) { m_rect = normalized; }
    // rect() in pixels of engine::Screen, clamped to the screen.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // Drawing order: lower depth draws first; 0 by default.
    float depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    // Layers the camera draws (bit n = layer n); all by default. Presses on
    // colliders go through this mask too.
    uint32_t cullingMask() const { return m_cullingMask; }
    void SetCullingMask(uint32_t mask) { m_cullingMask = mask; }
    using ClearFlags = CameraClearFlags;
    ClearFlags clearFlags() const { return m_clearFlags; }
    void SetClearFlags(ClearFlags flags) { m_clearFlags = flags; }
    const Color& backgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(const Color& color) { m_backgroundColor = color; }

    // World to camera space (x right, y up, z forward). See CameraView for
    // how a draw backend uses these.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    // Camera space to OpenGL clip space (w = depth for perspective).
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // z: the depth; 0 gives the camera position (perspective).
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // A ray from the near plane through the point (z is ignored), directed
    // away from the camera.
    Ray ScreenPointToRay(const Vector2& screen) const;
    Ray ViewportPointToRay(const Vector2& viewport) const;

    // The camera as the draw backend takes it.
    CameraView view() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Camera>& type);

private:
    struct Lens
    {
        float nearClip;
        float farClip;
        float aspect;
        // Perspective: 1 / tan(fov / 2). Orthographic: 1 / half height.
        float scaleY;
    };
    Lens lens() const;
    Vector3 ToCameraSpace(const Vector3& world) const;
    Vector3 ToWorldSpace(const Vector3& camera) const;

    float m_fieldOfView = 60.0f;
    float m_nearClipPlane = 0.3f;
    float m_farClipPlane = 1000.0f;
    bool m_orthographic = false;
    float m_orthographicSize = 5.0f;
    float m_aspectOverride = 0.0f;
    Rect m_rect{0.0f, 0.0f, 1.0f, 1.0f};
    float m_depth = 0.0f;
    uint32_t m_cullingMask = ~0u;
    ClearFlags m_clearFlags = ClearFlags::SOLID_COLOR;
    Color m_backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    RenderSystem* m_system = nullptr;
};

template <> struct EnumNames<CameraClearFlags>
{
    static bool TryParse(std::string_view name, CameraClearFlags& value);
};

} // namespace engine
