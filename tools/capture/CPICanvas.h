#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
} // namespace engine

// The capture scene's canvas: its completion screen is hidden until the
// level-complete event shows it.
class CPICanvas : public engine::Behaviour
{
public:
    static void Reflect(engine::TypeBuilder<CPICanvas>& type);

    void SetLevelCompleteScreen(engine::GameObject* screen) { m_levelCompleteScreen = screen; }

    void Awake() override;
    void OnDestroy() override;

private:
    void ShowLevelCompleteScreen();

    engine::Ref<engine::GameObject> m_levelCompleteScreen;
};
