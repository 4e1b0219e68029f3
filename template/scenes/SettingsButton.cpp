/*
 * Pressing the button shows the settings pop-up by its own path; the macros at the end stand
 * outside the namespace and so take the class's qualified name.
 */
#include "template/scenes/SettingsButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/ui/MethodRegistry.h"
#include "template/scenes/PopUpSettings.h"

namespace VQUserInterface {

void SettingsButton::OnPress()
{
    VQCore::UI::PopUpBase::ShowPopup<PopUpSettings>(PopUpSettings::PATH);
}

void SettingsButton::Reflect(engine::TypeBuilder<SettingsButton>& type)
{
    type.Base<engine::Behaviour>();
}

} // namespace VQUserInterface

ENGINE_REGISTER_COMPONENT(VQUserInterface::SettingsButton);
ENGINE_REGISTER_METHOD(VQUserInterface::SettingsButton, OnPress);
