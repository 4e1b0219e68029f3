/*
 * Both default handlers pop whichever screen is on top, which need not be the one that received
 * the press; with a null manager they do nothing.
 */
#include "template/scenes/Screen.h"

#include "engine/content/TypeRegistry.h"
#include "template/scenes/ScreenManager.h"

namespace VQUserInterface {

void Screen::OnBackPressed()
{
    if (ScreenManager* manager = ScreenManager::Instance())
        manager->PopScreen();
}

void Screen::OnBlackClicked()
{
    if (ScreenManager* manager = ScreenManager::Instance())
        manager->PopScreen();
}

void Screen::Reflect(engine::TypeBuilder<Screen>& type)
{
    type.Base<engine::Behaviour>();
}

} // namespace VQUserInterface

ENGINE_REGISTER_COMPONENT(VQUserInterface::Screen);
