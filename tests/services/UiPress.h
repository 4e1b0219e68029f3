/*
 * Builds a button that covers the screen and injects a pointer press on it, so a test can click
 * through the input system without a real layout. The press goes to a fixed pixel, so the test has
 * to set a matching screen size first.
 */
#pragma once

#include "support/ScreenSize.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace services_test {

// A full-screen button on its own canvas, to press with PressCentre.
inline engine::Button* MakeFullScreenButton(const std::string& tag = {})
{
    engine::GameObject* canvas = engine::GameObject::Create("Press Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* go = engine::GameObject::Create("Pressable", canvas->transform());
    auto* rect = go->AddComponent<engine::RectTransform>();
    // Anchors in opposite corners with a zero size delta stretch the rect over its whole parent.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    go->AddComponent<engine::Image>();
    if (!tag.empty())
        go->SetTag(tag);
    return go->AddComponent<engine::Button>();
}

// One press and release at the screen's centre, a frame each.
inline void PressCentre(engine::World& world, float dt)
{
    for (auto type : {engine::InputEvent::Type::POINTER_DOWN, engine::InputEvent::Type::POINTER_UP})
    {
        engine::InputEvent event;
        event.type = type;
        // This is the centre only for a screen of 800 x 600.
        event.position = {400.0f, 300.0f};
        world.input().Inject(event);
        world.Step(dt);
    }
}

} // namespace services_test
