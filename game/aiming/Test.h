#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "toolkit/controls/IVirtualControllable.h"

namespace VQGameplay {
class VQVirtualJoystick;
}

namespace Grondal::Gameplay {

// Debug listener: logs what the joystick on the same object reports. Key A
// registers it again (no second entry; during a press it hears ControlStart).
class Test : public engine::Behaviour, public IVirtualControllable
{
public:
    void Awake() override;
    void Update() override;

    void ControlChanged(const engine::Vector2& offset) override;
    void ControlStop() override;
    void ControlStart() override;
    void ToggleInput(bool toggle);

    static void Reflect(engine::TypeBuilder<Test>& type);

private:
    engine::Ref<VQGameplay::VQVirtualJoystick> m_virtualJoystick;
};

} // namespace Grondal::Gameplay
