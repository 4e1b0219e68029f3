/*
 * Gives UI tests a world with a known screen size, builders for canvases and images, and simulated
 * pointer input. A test builds its elements through UiWorld, injects events in screen pixels and
 * calls Step to have them processed. PointerRecorder, put on an object, writes what reaches it
 * into a log owned by the test.
 */
#pragma once

#include "support/ScreenSize.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

namespace uitest {

// Each Step advances the world by one frame at 60 frames per second.
constexpr float DT = 1.0f / 60.0f;

using ::ScreenSize;

// Every pointer callback it receives, as "label.Event".
class PointerRecorder : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler
{
public:
    // The log is borrowed, not owned, so it must still exist whenever a callback arrives.
    PointerRecorder(std::vector<std::string>* log, std::string label) : m_log(log), m_label(std::move(label))
    {}

    void OnPointerDown(const engine::PointerEventData& e) override { Record("Down", e); }
    void OnPointerUp(const engine::PointerEventData& e) override { Record("Up", e); }
    void OnPointerClick(const engine::PointerEventData& e) override { Record("Click", e); }
    void OnPointerEnter(const engine::PointerEventData& e) override { Record("Enter", e); }
    void OnPointerExit(const engine::PointerEventData& e) override { Record("Exit", e); }
    void OnBeginDrag(const engine::PointerEventData& e) override { Record("BeginDrag", e); }
    void OnDrag(const engine::PointerEventData& e) override { Record("Drag", e); }
    void OnEndDrag(const engine::PointerEventData& e) override { Record("EndDrag", e); }

    // A copy of the latest event of any kind. Each callback overwrites it, hover and drag
    // included, so read it right after the Step of interest.
    engine::PointerEventData m_last;

private:
    void Record(const char* event, const engine::PointerEventData& e)
    {
        m_last = e;
        m_log->push_back(m_label + "." + event);
    }

    std::vector<std::string>* m_log;
    std::string m_label;
};

// A world with a 1600 x 900 screen and helpers to build UI and press it.
class UiWorld
{
public:
    // Members are constructed in this order and destroyed in reverse, so the world exists before
    // screen does and outlives it.
    engine::World world;
    ScreenSize screen{1600, 900};

    // A root canvas at scale factor 2 (reference 800 x 450, matching width):
    // its rectangle is 800 x 450 canvas units, centred on the screen.
    engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0)
    {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* canvas = go->AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        auto* scaler = go->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::SCALE_WITH_SCREEN_SIZE);
        // 1600 / 800 and 900 / 450 are both 2, so at the initial screen size width and height
        // agree on the factor.
        scaler->SetReferenceResolution({800.0f, 450.0f});
        return canvas;
    }

    // An image centred on the anchor point (0.5, 0.5) of its parent.
    engine::Image* MakeImage(const std::string& name, engine::Component* parent, engine::Vector2 position,
                             engine::Vector2 size)
    {
        engine::GameObject* go = engine::GameObject::Create(name, parent->transform());
        auto* rect = go->AddComponent<engine::RectTransform>();
        // Size and position are in canvas units; under MakeCanvas, 100 units are 200 pixels.
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return go->AddComponent<engine::Image>();
    }

    void Inject(engine::InputEvent::Type type, float x, float y, int finger)
    {
        engine::InputEvent event;
        event.type = type;
        event.finger = finger;
        event.position = {x, y};
        // The event takes effect in a later Step. Several injected before one Step belong to the
        // same frame.
        world.input().Inject(event);
    }
    void Down(float x, float y, int finger = 0)
    {
        Inject(engine::InputEvent::Type::POINTER_DOWN, x, y, finger);
    }
    void Move(float x, float y, int finger = 0)
    {
        Inject(engine::InputEvent::Type::POINTER_MOVE, x, y, finger);
    }
    void Up(float x, float y, int finger = 0) { Inject(engine::InputEvent::Type::POINTER_UP, x, y, finger); }
    void Step() { world.Step(DT); }
    // Press and release fall in two consecutive frames, so code that polls input in Update sees
    // the press. It uses finger 0.
    void Tap(float x, float y)
    {
        Down(x, y);
        Step();
        Up(x, y);
        Step();
    }
};

} // namespace uitest
