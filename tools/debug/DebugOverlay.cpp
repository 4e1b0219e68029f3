/*
 * Walks the object trees of all scenes while visible and draws their colliders, adding a
 * CollisionRenderer to each active body it meets on the way. SetVisible is the one place where the
 * state changes: it shows or hides the frame counter and, on hiding, destroys the contact
 * renderers. Those are not created on showing but by the next walk, which is why DrawColliders
 * both draws and adds components.
 */
#include "tools/debug/DebugOverlay.h"

#include "tools/behaviours/FrameCounterWidget.h"
#include "tools/debug/ColliderRenderUtility.h"
#include "tools/debug/CollisionRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace VQGameplay {

namespace {

constexpr int FRAME_COUNTER_SORTING_ORDER = 32000;
constexpr int FRAME_COUNTER_FONT_SIZE = 22;

} // namespace

void DebugOverlay::SetVisible(bool visible)
{
    // Repeating the current state does nothing.
    if (m_visible == visible)
        return;
    m_visible = visible;
    ShowFrameCounter(visible);
    if (!visible)
        RemoveContactRenderers();
}

void DebugOverlay::OnCameras()
{
    // The key is read before the visibility test, so a press takes effect in the same frame.
    if (engine::Input::GetKeyDown(TOGGLE_KEY))
        SetVisible(!m_visible);
    if (!m_visible)
        return;
    std::vector<engine::Scene*> scenes;
    for (const auto& scene : m_world.sceneManager().scenes())
        scenes.push_back(scene.get());
    // The persistent scene is fetched separately and may be null.
    if (engine::Scene* persistent = m_world.sceneManager().persistentScene())
        scenes.push_back(persistent);
    for (const engine::Scene* scene : scenes)
    {
        for (engine::GameObject* root : scene->GetRootGameObjects())
            DrawColliders(root->transform());
    }
}

void DebugOverlay::OnWorldShutdown()
{
    // Only the references are dropped here; nothing is destroyed, unlike on hiding.
    m_contactRenderers.clear();
    m_frameCounter.Reset();
}

void DebugOverlay::DrawColliders(engine::Transform* root)
{
    engine::GameObject* go = root->gameObject();
    // Returning here skips the whole subtree, not just this object.
    if (!go->activeInHierarchy() || go->isDestroyRequested())
        return;
    std::vector<engine::Collider*> colliders;
    go->GetComponents(colliders);
    for (const engine::Collider* collider : colliders)
    {
        if (collider->enabled())
            ColliderRenderUtility::DrawWire(*collider,
                                            collider->isTrigger() ? TRIGGER_COLOR : COLLIDER_COLOR);
    }
    // Bodies report what they touch to a contact renderer of their own.
    if (go->GetComponent<engine::Rigidbody>() != nullptr && go->GetComponent<CollisionRenderer>() == nullptr)
    {
        // Reached only when the body has no CollisionRenderer, so later frames add no second one.
        // A renderer the body already had keeps its colours and, not being recorded below,
        // survives hiding.
        auto* contacts = go->AddComponent<CollisionRenderer>();
        contacts->SetColors(CONTACT_COLOR, TRIGGER_COLOR);
        m_contactRenderers.emplace_back(contacts);
    }
    for (engine::Transform* child : root->children())
        DrawColliders(child);
}

void DebugOverlay::ShowFrameCounter(bool show)
{
    if (engine::GameObject* counter = m_frameCounter.Get())
    {
        // Once made, the counter is switched on and off rather than rebuilt.
        counter->SetActive(show);
        return;
    }
    if (!show)
        return;
    engine::GameObject* canvasObject = engine::GameObject::Create("DebugOverlay");
    engine::Object::DontDestroyOnLoad(canvasObject);
    canvasObject->AddComponent<engine::Canvas>()->SetSortingOrder(FRAME_COUNTER_SORTING_ORDER);
    engine::GameObject* label = engine::GameObject::Create("FrameCounter", canvasObject->transform());
    auto* text = label->AddComponent<engine::Text>();
    text->SetRaycastTarget(false);
    text->SetFontSize(FRAME_COUNTER_FONT_SIZE);
    text->SetAlignment(engine::Text::Anchor::UPPER_LEFT);
    text->SetColor(engine::Color::yellow());
    auto* rect = label->GetComponent<engine::RectTransform>();
    // Both anchors and the pivot sit at the parent's top left corner, so the position below is an
    // offset from there: the label starts 12 to the right and 60 down, and reaches 272 and 100.
    rect->SetAnchorMin({0.0f, 1.0f});
    rect->SetAnchorMax({0.0f, 1.0f});
    rect->SetPivot({0.0f, 1.0f});
    rect->SetSizeDelta({260.0f, 40.0f});
    rect->SetAnchoredPosition({12.0f, -60.0f});
    label->AddComponent<FrameCounterWidget>();
    m_frameCounter = canvasObject;
}

void DebugOverlay::RemoveContactRenderers()
{
    for (const engine::Ref<CollisionRenderer>& renderer : m_contactRenderers)
    {
        // A renderer may have gone along with its body since it was recorded.
        if (CollisionRenderer* live = renderer.Get())
            engine::Object::Destroy(live);
    }
    m_contactRenderers.clear();
}

} // namespace VQGameplay
