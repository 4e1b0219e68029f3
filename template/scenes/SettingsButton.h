#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"

namespace VQUserInterface {

// Opens the settings pop-up; bind OnPress to a button's click.
class SettingsButton : public engine::Behaviour
{
public:
    void OnPress();

    static void Reflect(engine::TypeBuilder<SettingsButton>& type);
};

} // namespace VQUserInterface
