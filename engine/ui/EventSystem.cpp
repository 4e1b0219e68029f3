/*
 * Turns the frame's input events into enter, exit, down, up, click and drag calls on components.
 * OnInputDispatch passes events to Down, Move and Up, which find the object under the point,
 * update that pointer's record and then run handlers. Down chooses the objects that later receive
 * the drag, up and click calls, and Up clears them. Handlers may destroy or disable objects, so
 * targets are held as Ref and looked up again before use.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine {

namespace {

// Inclusive: a transform counts as being at or below itself.
bool IsAtOrBelow(const Transform* t, const Transform* ancestor)
{
    for (; t != nullptr; t = t->parent())
    {
        if (t == ancestor)
            return true;
    }
    return false;
}

PointerFallback& DefaultPointerFallback()
{
    // A function-local static is built on first use, so the default can be set before any
    // EventSystem exists.
    static PointerFallback fallback;
    return fallback;
}

} // namespace

EventSystem::EventSystem(World& world) : m_world(world), m_fallback(DefaultPointerFallback()) {}

void EventSystem::SetDefaultPointerFallback(PointerFallback fallback)
{
    DefaultPointerFallback() = std::move(fallback);
}

EventSystem::~EventSystem() = default;

EventSystem* EventSystem::current()
{
    World* world = World::TryCurrent();
    return world != nullptr ? world->FindSystem<EventSystem>() : nullptr;
}

// Results come out topmost first across canvases and within each one, which is why RaycastUI can
// take the front entry. Layout runs first so that the hit tests use current rectangles.
void EventSystem::RaycastAll(const Vector2& screenPoint, std::vector<RaycastResult>& out)
{
    out.clear();
    Canvas::ForceUpdateCanvases();
    Canvas::GetRootCanvasesTopmostFirst(m_canvases);
    for (Canvas* canvas : m_canvases)
    {
        if (!canvas->isActiveAndEnabled())
            continue;
        // Draw order is hierarchy order; the last drawn is on top.
        m_graphics.clear();
        struct Collector
        {
            static void Visit(const GameObject* go, std::vector<Graphic*>& graphics)
            {
                // An inactive object hides its whole branch, so the children are not visited.
                if (!go->activeInHierarchy())
                    return;
                for (Component* component : go->components())
                {
                    if (auto* graphic = dynamic_cast<Graphic*>(component);
                        graphic != nullptr && graphic->isActiveAndEnabled())
                        graphics.push_back(graphic);
                }
                for (const Transform* child : go->transform()->children())
                    Visit(child->gameObject(), graphics);
            }
        };
        Collector::Visit(canvas->gameObject(), m_graphics);
        // Walked backwards to get topmost first: a panel, its button and the button's label are
        // collected in that order and tested label, button, panel.
        for (size_t i = m_graphics.size(); i-- > 0;)
        {
            Graphic* graphic = m_graphics[i];
            if (!graphic->raycastTarget())
                continue;
            const RectTransform* rect = graphic->rectTransform();
            Vector2 local;
            if (rect == nullptr || !rect->LocalPointOf(screenPoint, local) || !rect->rect().Contains(local))
                continue;
            // Tested last because it walks up the hierarchy, and only graphics under the point
            // need it. A refused graphic is skipped, so those behind it can still be hit.
            if (!CanvasGroup::AllowsRaycasts(graphic->gameObject()))
                continue;
            out.push_back(RaycastResult{graphic->gameObject(), graphic, canvas});
        }
    }
}

GameObject* EventSystem::RaycastUI(const Vector2& screenPoint)
{
    RaycastAll(screenPoint, m_hits);
    return m_hits.empty() ? nullptr : m_hits.front().gameObject;
}

// Gives the screen centre of the topmost active element with that name. Nothing is returned when
// no canvas has a match or when the chosen match has its centre off screen.
std::optional<Vector2> EventSystem::LocateElement(const std::string& name)
{
    Canvas::ForceUpdateCanvases();
    std::vector<Canvas*> canvases;
    Canvas::GetRootCanvasesTopmostFirst(canvases);
    for (const Canvas* canvas : canvases)
    {
        if (!canvas->isActiveAndEnabled())
            continue;
        // Draw order is hierarchy order: the last match drawn is on top.
        const RectTransform* topmost = nullptr;
        struct Finder
        {
            static void Visit(const GameObject* go, const std::string& name, const RectTransform*& found)
            {
                if (!go->activeInHierarchy())
                    return;
                if (go->name() == name)
                {
                    if (const RectTransform* rect = go->GetComponent<RectTransform>())
                        found = rect;
                }
                for (const Transform* child : go->transform()->children())
                    Visit(child->gameObject(), name, found);
            }
        };
        Finder::Visit(canvas->gameObject(), name, topmost);
        if (topmost == nullptr)
            continue;
        const Vector2 centre = topmost->screenRect().center();
        const float width = static_cast<float>(Screen::width());
        const float height = static_cast<float>(Screen::height());
        // An off-screen match ends the search without trying the canvases below. Points on the
        // screen edge count as inside, and the negated test also rejects NaN.
        if (!(centre.x >= 0.0f && centre.x <= width && centre.y >= 0.0f && centre.y <= height))
            return std::nullopt;
        return centre;
    }
    return std::nullopt;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const
{
    const Pointer* pointer = FindPointer(pointerId);
    return pointer != nullptr && pointer->overUI;
}

bool EventSystem::IsPointerOverGameObject() const
{
    // Prefers the pointer held down as primary, then the one last released, then id 0. The middle
    // case lets a query made just after the release still find its record.
    const int id = m_primaryId >= 0 ? m_primaryId : (m_lastPrimaryId >= 0 ? m_lastPrimaryId : 0);
    return IsPointerOverGameObject(id);
}

void EventSystem::OnInputDispatch()
{
    // Released pointers are dropped here, not in Up, so their overUI state can be queried until
    // the next dispatch.
    std::erase_if(m_pointers, [](const Pointer& p) { return p.released; });
    if (FindPointer(m_lastPrimaryId) == nullptr)
        m_lastPrimaryId = -1;

    const std::vector<InputEvent>& events = m_world.input().frameEvents();
    for (size_t i = 0; i < events.size(); ++i)
    {
        // Copied, with the size read again on each pass, so the loop stays valid if a handler
        // causes the list to grow.
        const InputEvent event = events[i];
        switch (event.type)
        {
        case InputEvent::Type::POINTER_DOWN:
            Down(event.finger, event.position);
            break;
        case InputEvent::Type::POINTER_MOVE:
            Move(event.finger, event.position);
            break;
        case InputEvent::Type::POINTER_UP:
            Up(event.finger, event.position);
            break;
        default:
            break;
        }
    }
}

void EventSystem::OnWorldShutdown()
{
    m_pointers.clear();
    m_fallback = nullptr;
    m_selected = nullptr;
}

EventSystem::Pointer* EventSystem::FindPointer(int id)
{
    for (Pointer& pointer : m_pointers)
    {
        if (pointer.id == id)
            return &pointer;
    }
    return nullptr;
}

const EventSystem::Pointer* EventSystem::FindPointer(int id) const
{
    return const_cast<EventSystem*>(this)->FindPointer(id);
}

// Down and Move may create a record, so a pointer can hover without ever being pressed. Up uses
// FindPointer instead, since a release without a press has nothing to finish.
EventSystem::Pointer& EventSystem::PointerFor(int id)
{
    if (Pointer* pointer = FindPointer(id))
        return *pointer;
    Pointer& pointer = m_pointers.emplace_back();
    pointer.id = id;
    return pointer;
}

// The fallback is asked only when no UI was hit, so UI hides whatever it covers. The flag in Hit
// becomes the pointer's overUI.
EventSystem::Hit EventSystem::Raycast(const Vector2& screenPoint)
{
    if (GameObject* ui = RaycastUI(screenPoint))
        return Hit{ui, true};
    if (m_fallback)
    {
        if (GameObject* object = m_fallback(screenPoint))
            return Hit{object, false};
    }
    return Hit{};
}

// A snapshot of the record at the time of the call: callers must update the fields that handlers
// should see before building it.
PointerEventData EventSystem::EventData(const Pointer& pointer, const Vector2& delta) const
{
    PointerEventData data;
    data.pointerId = pointer.id;
    data.position = pointer.position;
    data.delta = delta;
    data.pressPosition = pointer.pressPosition;
    data.pointerCurrentRaycast = pointer.current.Get();
    data.overUI = pointer.overUI;
    data.pointerPress = pointer.press.Get();
    data.pointerDrag = pointer.drag.Get();
    data.dragging = pointer.dragging;
    return data;
}

void EventSystem::Down(int id, const Vector2& position)
{
    Pointer* pointer = &PointerFor(id);
    if (pointer->pressed)
        return; // already down: input ignores it too
    // The first pointer pressed stays primary until its own release; further fingers do not
    // replace it.
    if (m_primaryId < 0)
        m_primaryId = id;
    pointer->pressed = true;
    pointer->released = false;
    pointer->dragging = false;
    pointer->position = position;
    pointer->pressPosition = position;
    pointer->press = nullptr;
    pointer->drag = nullptr;

    const Hit hit = Raycast(position);
    pointer->current = hit.object;
    pointer->overUI = hit.ui;
    // Enter calls come before the down call, and run while press and drag are still null.
    EnterExit(*pointer, hit.object, Vector2::zero());
    // Done before the down handlers, so a selection they make is not cleared by the same press.
    DeselectIfSelectionChanged(hit.object);

    const PointerEventData data = EventData(*pointer, Vector2::zero());
    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
        hit.object, [&](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
    // With no down handler above the hit, the nearest click handler becomes the press target, so
    // pressing a label inside a clickable object can still lead to a click.
    if (pressed == nullptr)
        pressed = FindHandlerObject<IPointerClickHandler>(hit.object);
    pointer->press = pressed;
    pointer->drag = FindHandlerObject<IDragHandler>(hit.object);
}

void EventSystem::Move(int id, const Vector2& position)
{
    Pointer* pointer = &PointerFor(id);
    const Vector2 delta = position - pointer->position;
    pointer->position = position;
    const Hit hit = Raycast(position);
    pointer->current = hit.object;
    pointer->overUI = hit.ui;
    EnterExit(*pointer, hit.object, delta);

    GameObject* drag = pointer->drag.Get();
    if (!pointer->pressed || drag == nullptr)
        return;
    // Measured from the press position, not from the last move: with a threshold of 10, moves to 4
    // and then 11 units away start the drag on the second. Once started, it continues even if the
    // pointer comes back.
    if (!pointer->dragging && Vector2::Distance(position, pointer->pressPosition) >= m_dragThreshold)
    {
        pointer->dragging = true;
        const PointerEventData data = EventData(*pointer, delta);
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& handler) { handler.OnBeginDrag(data); });
    }
    // Not an else branch: the move that begins a drag also sends its first OnDrag.
    if (pointer->dragging)
    {
        const PointerEventData data = EventData(*pointer, delta);
        Execute<IDragHandler>(drag, [&](IDragHandler& handler) { handler.OnDrag(data); });
    }
}

void EventSystem::Up(int id, const Vector2& position)
{
    Pointer* pointer = FindPointer(id);
    if (pointer == nullptr || !pointer->pressed)
        return;
    const Vector2 delta = position - pointer->position;
    pointer->position = position;
    const Hit hit = Raycast(position);
    pointer->current = hit.object;
    pointer->overUI = hit.ui;

    // Built before the fields below are cleared, so the handlers still see the press and drag
    // objects and the dragging flag.
    const PointerEventData data = EventData(*pointer, delta);
    // The targets are copied out and the record reset before any handler runs, so a handler that
    // queries or re-enters this system finds the pointer already released.
    const Ref<GameObject> press = pointer->press;
    const Ref<GameObject> drag = pointer->drag;
    const bool dragging = pointer->dragging;
    pointer->pressed = false;
    pointer->dragging = false;
    pointer->press = nullptr;
    pointer->drag = nullptr;
    pointer->released = true;
    if (m_primaryId == id)
    {
        m_primaryId = -1;
        m_lastPrimaryId = id;
    }

    if (GameObject* pressed = press.Get())
    {
        Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
        // A click needs the release to resolve to the same object as the press: pressing one
        // button and releasing over another sends only the up call, to the first. The Ref is read
        // again because OnPointerUp may have destroyed the object. Having dragged does not cancel
        // the click.
        if (press.Get() != nullptr && press.Get() == FindHandlerObject<IPointerClickHandler>(hit.object))
            Execute<IPointerClickHandler>(
                pressed, [&](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
    }
    if (dragging)
    {
        if (GameObject* dragged = drag.Get())
            Execute<IEndDragHandler>(dragged, [&](IEndDragHandler& handler) { handler.OnEndDrag(data); });
    }
    // Runs last, so exit calls follow up, click and end drag. A released pointer is over nothing
    // until a later event enters something again.
    EnterExit(*pointer, nullptr, delta);
}

// Sends exit calls to what the pointer left and enter calls to what it reached, skipping shared
// ancestors. Going from A to B under the same panel exits A and enters B, and the panel hears
// nothing.
void EventSystem::EnterExit(Pointer& pointer, GameObject* entered, const Vector2& delta)
{
    GameObject* old = pointer.enter.Get();
    if (old == entered)
        return;
    const Transform* common = nullptr;
    if (old != nullptr && entered != nullptr)
    {
        // Climbing from the old object, the first ancestor that also holds the new one is the
        // nearest shared one. It stays null for separate trees, and both chains then run to their
        // roots.
        for (const Transform* t = old->transform(); t != nullptr && common == nullptr; t = t->parent())
        {
            if (IsAtOrBelow(entered->transform(), t))
                common = t;
        }
    }
    pointer.enter = entered;
    const PointerEventData data = EventData(pointer, delta);

    // Collected first: handlers may move or deactivate objects.
    std::vector<Ref<GameObject>> chain;
    // Both chains run from the innermost object outwards. An object destroyed by an earlier
    // handler resolves to null, which Execute ignores.
    for (const Transform* t = old != nullptr ? old->transform() : nullptr; t != nullptr && t != common;
         t = t->parent())
        chain.emplace_back(t->gameObject());
    for (const Ref<GameObject>& object : chain)
        Execute<IPointerExitHandler>(object.Get(),
                                     [&](IPointerExitHandler& handler) { handler.OnPointerExit(data); });
    chain.clear();
    for (const Transform* t = entered != nullptr ? entered->transform() : nullptr;
         t != nullptr && t != common; t = t->parent())
        chain.emplace_back(t->gameObject());
    for (const Ref<GameObject>& object : chain)
        Execute<IPointerEnterHandler>(object.Get(),
                                      [&](IPointerEnterHandler& handler) { handler.OnPointerEnter(data); });
}

void EventSystem::DeselectIfSelectionChanged(GameObject* pressed)
{
    // Pressing anything inside the selected control keeps the selection; pressing elsewhere, or on
    // nothing, clears it.
    GameObject* selectable = FindHandlerObject<Selectable>(pressed);
    if (selectable != m_selected.Get())
        m_selected = nullptr;
}

// Returns the nearest object, from start upwards, that has an active and enabled component of type
// H, or null when there is none.
template <typename H> GameObject* EventSystem::FindHandlerObject(GameObject* start)
{
    for (const Transform* t = start != nullptr ? start->transform() : nullptr; t != nullptr; t = t->parent())
    {
        for (Component* component : t->gameObject()->components())
        {
            if (component->isActiveAndEnabled() && dynamic_cast<H*>(component) != nullptr)
                return t->gameObject();
        }
    }
    return nullptr;
}

template <typename H, typename F> bool EventSystem::Execute(GameObject* object, F&& call)
{
    if (object == nullptr)
        return false;
    // m_handlers serves as a stack, so a handler may call Execute again: if this call holds
    // entries 0 and 1, the nested one starts at 2 and trims back to 2. Indices are used because
    // growth can move the elements.
    const size_t begin = m_handlers.size();
    for (Component* component : object->components())
    {
        if (component->isActiveAndEnabled() && dynamic_cast<H*>(component) != nullptr)
            m_handlers.emplace_back(component);
    }
    const size_t end = m_handlers.size();
    for (size_t i = begin; i < end; ++i)
    {
        Component* component = m_handlers[i].Get();
        // Checked again because an earlier handler in this loop may have destroyed or disabled the
        // component.
        if (component != nullptr && component->isActiveAndEnabled())
            call(*dynamic_cast<H*>(component));
    }
    m_handlers.resize(begin);
    // True means that handlers were found, even if all of them were skipped by the second check.
    return end > begin;
}

// Only the nearest object with a handler is called; the event does not go on to its ancestors. The
// returned object is what Down records as pressed.
template <typename H, typename F> GameObject* EventSystem::ExecuteHierarchy(GameObject* start, F&& call)
{
    GameObject* target = FindHandlerObject<H>(start);
    if (target != nullptr)
        Execute<H>(target, std::forward<F>(call));
    return target;
}

} // namespace engine
