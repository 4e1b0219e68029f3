/*
 * Connects on-screen joystick graphics to a VQVirtualJoystick found by searching the scenes.
 * Enabling the widget finds the joystick and hands it the background, handle and canvas; Start
 * tries once more if none was found, and disabling takes the visuals back. While both exist,
 * Update keeps the widget's size in step with the joystick's settings and the parent canvas.
 */
#include "toolkit/controls/JoystickWidget.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/controls/VQVirtualJoystick.h"

namespace VQGameplay {

namespace {

// The first joystick on an active object of the loaded scenes.
VQVirtualJoystick* FindJoystick()
{
    engine::SceneManager& scenes = engine::World::Current().sceneManager();
    for (const auto& scene : scenes.scenes())
    {
        // Scenes that have not finished loading are passed over.
        if (!scene->isLoaded())
            continue;
        for (engine::GameObject* root : scene->GetRootGameObjects())
        {
            if (auto* joystick = root->GetComponentInChildren<VQVirtualJoystick>())
                return joystick;
        }
    }
    // Searched last, so a joystick in a loaded scene is preferred to a persistent one.
    for (engine::GameObject* root : scenes.persistentScene()->GetRootGameObjects())
    {
        if (auto* joystick = root->GetComponentInChildren<VQVirtualJoystick>())
            return joystick;
    }
    return nullptr;
}

} // namespace

JoystickWidget::JoystickWidget() = default;
JoystickWidget::~JoystickWidget() = default;

void JoystickWidget::Reflect(engine::TypeBuilder<JoystickWidget>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_background", &JoystickWidget::m_background);
    type.Field("m_handle", &JoystickWidget::m_handle);
}

void JoystickWidget::OnEnable()
{
    // The canvas search begins at the parent object, and a widget without a parent gets no canvas,
    // which leaves Update idle.
    engine::Transform* parent = transform()->parent();
    engine::Canvas* parentCanvas =
        parent != nullptr ? parent->gameObject()->GetComponentInParent<engine::Canvas>() : nullptr;
    m_parentCanvasTransform = parentCanvas != nullptr ? parentCanvas->rectTransform() : nullptr;
    m_rectTransform = GetComponent<engine::RectTransform>();
    m_virtualJoystick = FindJoystick();
    // Needs m_virtualJoystick to be set first; with no joystick it does nothing and Start may bind
    // later.
    BindVisuals();
}

void JoystickWidget::Start()
{
    // A scene coming alive enables its objects in order, so a joystick later
    // in it was not there yet at OnEnable.
    if (m_virtualJoystick.Get() == nullptr)
    {
        m_virtualJoystick = FindJoystick();
        BindVisuals();
    }
}

VQVirtualJoystick* JoystickWidget::virtualJoystick() const
{
    return m_virtualJoystick.Get();
}

void JoystickWidget::Update()
{
    const VQVirtualJoystick* joystick = m_virtualJoystick.Get();
    engine::RectTransform* rect = m_rectTransform.Get();
    const engine::RectTransform* canvasRect = m_parentCanvasTransform.Get();
    // Each of these can be missing or go away later, so they are checked every frame before
    // sizing.
    if (joystick == nullptr || rect == nullptr || canvasRect == nullptr)
        return;
    // joystickSize is a fraction of the canvas width: 0.25 on a canvas 800 wide gives 200. Using
    // the same length on both axes keeps the widget square.
    const float size = joystick->Settings().joystickSize * canvasRect->rect().width;
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::HORIZONTAL, size);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::VERTICAL, size);
}

void JoystickWidget::BindVisuals()
{
    if (VQVirtualJoystick* joystick = m_virtualJoystick.Get())
    {
        // Looked up from the top of the hierarchy downwards, so this may be a different canvas
        // from the parent one that Update measures.
        m_canvas = transform()->root()->gameObject()->GetComponentInChildren<engine::Canvas>();
        joystick->RegisterUIVisuals(m_background, m_handle, m_canvas);
    }
}

void JoystickWidget::OnDisable()
{
    // Clears the visuals so the joystick is not left driving those of a disabled widget. OnEnable
    // searches and binds afresh.
    if (VQVirtualJoystick* joystick = m_virtualJoystick.Get())
        joystick->RegisterUIVisuals(nullptr, nullptr, nullptr);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::JoystickWidget);
