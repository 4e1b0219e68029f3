/*
 * Reloads the active scene by name when PressedContinue is called; registering the method lets a
 * scene-bound call reach it.
 */
#include "tools/capture/CPILevelCompleteScreen.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/MethodRegistry.h"

void CPILevelCompleteScreen::Reflect(engine::TypeBuilder<CPILevelCompleteScreen>& type)
{
    type.Base<engine::Behaviour>();
}

void CPILevelCompleteScreen::PressedContinue()
{
    engine::SceneManager& scenes = engine::World::Current().sceneManager();
    // With no active scene the press does nothing.
    if (const engine::Scene* active = scenes.GetActiveScene())
    {
        // The name outlives the scene it came from.
        const std::string name = active->name();
        // Loading can destroy the active scene, so neither its pointer nor this component should
        // be used after this call.
        scenes.LoadScene(name);
    }
}

ENGINE_REGISTER_COMPONENT(CPILevelCompleteScreen);
ENGINE_REGISTER_METHOD(CPILevelCompleteScreen, PressedContinue);
