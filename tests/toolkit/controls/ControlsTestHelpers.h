#pragma once

#include "support/ScreenSize.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/controls/IVirtualControllable.h"
#include "toolkit/controls/TouchArea.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace controlstest {

constexpr float DT = 1.0f / 60.0f;

using ::ScreenSize;

inline std::string Changed(float x, float y)
{
    char text[64];
    std::snprintf(text, sizeof(text), "Changed(%.3f, %.3f)", x, y);
    return text;
}

// Records every notification as "Start", "Stop" or Changed(x, y) in its own
// log and, prefixed with its label, in a shared one (which outlives it).
// The hook runs inside each notification.
class RecordingListener : public IVirtualControllable
{
public:
    RecordingListener() = default;
    RecordingListener(std::vector<std::string>* shared, std::string label)
        : m_shared(shared), m_label(std::move(label))
    {}

    void ControlChanged(const engine::Vector2& offset) override
    {
        last = offset;
        Record(Changed(offset.x, offset.y));
    }
    void ControlStop() override { Record("Stop"); }
    void ControlStart() override { Record("Start"); }

    std::vector<std::string> log;
    engine::Vector2 last;
    std::function<void(const std::string&)> onNotify;

private:
    void Record(const std::string& line)
    {
        log.push_back(line);
        if (m_shared != nullptr)
            m_shared->push_back(m_label + "." + line);
        // A copy: the hook may replace itself.
        if (std::function<void(const std::string&)> hook = onNotify)
            hook(line);
    }

    std::vector<std::string>* m_shared = nullptr;
    std::string m_label;
};

// The same as a component, the way game code listens.
class ListenerComponent : public engine::Behaviour, public RecordingListener
{
public:
    ListenerComponent() = default;
    ListenerComponent(std::vector<std::string>* shared, std::string label)
        : RecordingListener(shared, std::move(label))
    {}
};

// A 1280 x 720 screen with a canvas authored at that reference resolution
// and a TouchArea over the whole of it; pointers are injected into the
// World's input and take effect at the next Step.
class ControlsWorld
{
public:
    ControlsWorld()
    {
        engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::SCALE_WITH_SCREEN_SIZE);
        scaler->SetReferenceResolution({1280.0f, 720.0f});

        engine::GameObject* areaObject = engine::GameObject::Create("TouchArea", canvas->transform());
        auto* rect = areaObject->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
        areaObject->AddComponent<engine::Image>();
        touchArea = areaObject->AddComponent<VQGameplay::TouchArea>();
    }

    void Inject(engine::InputEvent::Type type, float x, float y, int finger)
    {
        engine::InputEvent event;
        event.type = type;
        event.finger = finger;
        event.position = {x, y};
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
    // Each a frame of its own.
    void DownStep(float x, float y, int finger = 0)
    {
        Down(x, y, finger);
        Step();
    }
    void MoveStep(float x, float y, int finger = 0)
    {
        Move(x, y, finger);
        Step();
    }
    void UpStep(float x, float y, int finger = 0)
    {
        Up(x, y, finger);
        Step();
    }

    engine::World world;
    ScreenSize screen{1280, 720};
    engine::Canvas* canvas = nullptr;
    VQGameplay::TouchArea* touchArea = nullptr;
};

} // namespace controlstest
