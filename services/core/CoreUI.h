#pragma once

#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace engine {
class Canvas;
}

namespace VQCore {

// The service layer's UI: a canvas kept across scene loads, drawn above the game's screens, that
// every pop-up is placed on.
class CoreUI
{
public:
    static constexpr const char* CANVAS_OBJECT_NAME = "CoreUI";
    static constexpr int SORTING_ORDER = 100;

    // Creates the canvas object in the current world (none without a world).
    void Initialise();
    // The canvas, or null when there is none (no world, or it was destroyed).
    engine::Canvas* GetCanvas() const;
    // Stand-in for the SDK's information pop-up: shows nothing, logs the text and calls back at once.
    void ShowPopUpInfo(const std::function<void()>& closedCallback, const std::string& overrideBodyText);

private:
    engine::Ref<engine::Canvas> m_canvas;
};

} // namespace VQCore
