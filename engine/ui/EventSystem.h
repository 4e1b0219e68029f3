#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Canvas;
class Component;
class GameObject;
class Graphic;

// Finds the scene object under a screen point when no UI element is there
// (engine/pointer installs a camera ray against colliders). Null: nothing.
using PointerFallback = std::function<GameObject*(const Vector2& screenPoint)>;

// Sends pointer events to UI elements and, behind them, to scene objects.
// Runs in the input-dispatch phase, after the fixed steps and before Update,
// and replays the frame's pointer events in order:
// - a press goes to the topmost UI raycast target under the pointer (root
//   canvases by sorting order; inside a canvas, later in hierarchy order is
//   on top, so a later sibling covers an earlier one); a press that hits no
//   UI element goes to the object the fallback finds;
// - the object that took the down gets the up, and the click when the
//   pointer is released over it;
// - raw input (engine::Input) is left as it is: it sees every press.
// Every World makes its own on first use (World::System<EventSystem>());
// an enabled Canvas does that.
class EventSystem : public WorldSystem
{
public:
    struct RaycastResult
    {
        GameObject* gameObject = nullptr;
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
    };

    explicit EventSystem(World& world);
    ~EventSystem() override;

    // The event system of the current World, if it has one.
    static EventSystem* current();

    void SetPointerFallback(PointerFallback fallback) { m_fallback = std::move(fallback); }
    // The fallback every event system starts with. The module that routes presses to the scene
    // (ColliderPointer, above physics, render and ui) sets it once, when the program starts.
    static void SetDefaultPointerFallback(PointerFallback fallback);

    // Every UI raycast target under the point, topmost first. Layouts are
    // brought up to date first.
    void RaycastAll(const Vector2& screenPoint, std::vector<RaycastResult>& out);
    // The topmost UI raycast target's object, or null.
    GameObject* RaycastUI(const Vector2& screenPoint);
    // Where a finger presses to reach the named UI element: the centre of its
    // rectangle, for the topmost active element of that name (root canvases
    // and draw order as for presses). Nothing when there is no such element
    // or its centre is off the screen.
    static std::optional<Vector2> LocateElement(const std::string& name);

    // Whether the pointer with that finger id was over a UI element at its
    // last event this frame or while held (a pointer released this frame
    // still counts until the next dispatch).
    bool IsPointerOverGameObject(int pointerId) const;
    // The same for the primary pointer (the mouse, or the first finger down).
    bool IsPointerOverGameObject() const;

    // The selectable last pressed; a press anywhere else clears it.
    GameObject* currentSelectedGameObject() const { return m_selected.Get(); }
    void SetSelectedGameObject(GameObject* object) { m_selected = object; }

    // Pixels a pressed pointer must move before a drag begins; 10 by default.
    float dragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(float pixels) { m_dragThreshold = pixels; }

    void OnInputDispatch() override;
    void OnWorldShutdown() override;

private:
    struct Pointer
    {
        int id = 0;
        Vector2 position;
        Vector2 pressPosition;
        Ref<GameObject> current;
        bool overUI = false;
        Ref<GameObject> press;
        Ref<GameObject> drag;
        Ref<GameObject> enter;
        bool pressed = false;
        bool dragging = false;
        bool released = false; // this frame; dropped at the next dispatch
    };
    struct Hit
    {
        GameObject* object = nullptr;
        bool ui = false;
    };

    Pointer* FindPointer(int id);
    const Pointer* FindPointer(int id) const;
    Pointer& PointerFor(int id);
    Hit Raycast(const Vector2& screenPoint);
    void Down(int id, const Vector2& position);
    void Move(int id, const Vector2& position);
    void Up(int id, const Vector2& position);
    void UpdateHover(Pointer& pointer, const Vector2& delta);
    void EnterExit(Pointer& pointer, GameObject* entered, const Vector2& delta);
    void DeselectIfSelectionChanged(GameObject* pressed);
    PointerEventData EventData(const Pointer& pointer, const Vector2& delta) const;

    // The first object from `start` up whose live components include an H.
    template <typename H> static GameObject* FindHandlerObject(GameObject* start);
    // Calls every live H of `object`; false when it has none.
    template <typename H, typename F> bool Execute(GameObject* object, F&& call);
    template <typename H, typename F> GameObject* ExecuteHierarchy(GameObject* start, F&& call);

    World& m_world;
    PointerFallback m_fallback;
    std::vector<Pointer> m_pointers;
    int m_primaryId = -1;
    int m_lastPrimaryId = -1;
    Ref<GameObject> m_selected;
    float m_dragThreshold = 10.0f;

    std::vector<Canvas*> m_canvases;
    std::vector<Graphic*> m_graphics;
    std::vector<RaycastResult> m_hits;
    std::vector<Ref<Component>> m_handlers;
    std::vector<GameObject*> m_enterChain;
};

} // namespace engine
