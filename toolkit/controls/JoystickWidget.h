#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class RectTransform;
} // namespace engine

namespace VQGameplay {

class VQVirtualJoystick;

// The joystick's on-screen look: hands its base and thumb images to the
// joystick in the loaded scenes while enabled, and keeps its own rectangle
// as wide as the joystick's diameter in canvas units.
class JoystickWidget : public engine::Behaviour
{
public:
    JoystickWidget();
    ~JoystickWidget() override;

    static void Reflect(engine::TypeBuilder<JoystickWidget>& type);

    // Finds the joystick and hands it the images (again at Start when the
    // joystick was not alive yet).
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void SetVisuals(engine::GameObject* background, engine::GameObject* handle)
    {
        m_background = background;
        m_handle = handle;
    }
    // The joystick found when last enabled, while it lives.
    VQVirtualJoystick* virtualJoystick() const;

private:
    void BindVisuals();

    // Set in the scene: the base and thumb images.
    engine::Ref<engine::GameObject> m_background;
    engine::Ref<engine::GameObject> m_handle;

    engine::Ref<engine::Canvas> m_canvas;
    engine::Ref<VQVirtualJoystick> m_virtualJoystick;
    engine::Ref<engine::RectTransform> m_rectTransform;
    // The rectangle of the nearest canvas above this object.
    engine::Ref<engine::RectTransform> m_parentCanvasTransform;
};

} // namespace VQGameplay
