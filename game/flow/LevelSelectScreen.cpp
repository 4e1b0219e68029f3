/*
 * Registers a screen component that adds no fields or handlers to its base.
 */
#include "game/flow/LevelSelectScreen.h"

#include "engine/content/TypeRegistry.h"

void LevelSelectScreen::Reflect(engine::TypeBuilder<LevelSelectScreen>& type)
{
    type.Base<VQUserInterface::Screen>();
}

ENGINE_REGISTER_COMPONENT(LevelSelectScreen);
