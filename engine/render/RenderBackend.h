#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class Material;
class Mesh;

// One mesh draw: a submesh with a material at a world pose.
struct DrawItem
{
    const Mesh* mesh = nullptr;
    int submesh = 0;
    // Null: the backend's default surface.
    const Material* material = nullptr;
    Matrix4x4 localToWorld = Matrix4x4::identity();
    int layer = 0;
    bool castShadows = true;
    bool receiveShadows = true;
};

enum class CameraClearFlags
{
    SOLID_COLOR, // colour and depth
    DEPTH_ONLY,
    NOTHING,
};

// A camera as the backend needs it.
//
// Matrices follow the engine's left-handed convention: camera space has x
// right, y up and z forward (depth grows away from the camera), and
// `projection` maps it straight to OpenGL clip space (w = view depth, NDC z
// -1 at the near plane and +1 at the far plane). NDC is left-handed too (x
// right, y up, z into the screen), so no axis flips between the two and a
// GL backend uses projection * worldToCamera * localToWorld as it is. Since
// nothing is mirrored, front faces stay clockwise on screen: set
// glFrontFace(GL_CW) with back-face culling.
struct CameraView
{
    const Camera* camera = nullptr;
    Matrix4x4 worldToCamera = Matrix4x4::identity();
    Matrix4x4 projection = Matrix4x4::identity();
    Vector3 position;
    // Pixels, origin bottom-left.
    Rect pixelRect;
    CameraClearFlags clearFlags = CameraClearFlags::SOLID_COLOR;
    Color backgroundColor;
    uint32_t cullingMask = ~0u;

    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1u << layer)) != 0; }
};

// The scene's directional light, if any.
struct LightView
{
    bool present = false;
    // The way the light travels (the light object's forward), unit length.
    Vector3 direction = Vector3::forward();
    Color color = Color::white();
    float intensity = 1.0f;
    bool castShadows = false;
};

// Everything one frame shows. Cameras come in drawing order (depth, then
// creation order); each draws the items whose layer it sees.
struct RenderFrame
{
    int width = 0;
    int height = 0;
    std::vector<CameraView> cameras;
    std::vector<DrawItem> items;
    LightView light;

    void Clear()
    {
        cameras.clear();
        items.clear();
        light = LightView();
    }
};

// Where frames go: the window's OpenGL renderer, or a null one for headless
// runs. Pointers in the frame are valid during the call only.
class RenderBackend
{
public:
    virtual ~RenderBackend() = default;
    virtual void Render(const RenderFrame& frame) = 0;
    // False for backends that draw nothing: they are handed an empty frame,
    // so nothing is gathered for them.
    virtual bool WantsFrames() const { return true; }
};

} // namespace engine
