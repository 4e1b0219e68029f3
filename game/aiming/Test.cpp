/*
 * Writes the joystick's start, change and stop calls to the log. Awake finds the joystick on the
 * same object and registers this listener, after which the Control methods are driven by the
 * joystick and Update only watches for the key that registers again.
 */
#include "game/aiming/Test.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "toolkit/controls/VQVirtualJoystick.h"

#include <cstdio>
#include <string>

namespace Grondal::Gameplay {

namespace {

// The vector's text form: "(x, y)" with two decimals.
std::string ToText(const engine::Vector2& v)
{
    char buffer[64];
    // The offset (0.5, -1) becomes "(0.50, -1.00)". snprintf stops at the buffer's size and still
    // ends the string, so huge values are cut short and cannot overrun it.
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y));
    return buffer;
}

} // namespace

void Test::Awake()
{
    m_virtualJoystick = GetComponent<VQGameplay::VQVirtualJoystick>();
    if (VQGameplay::VQVirtualJoystick* joystick = m_virtualJoystick.Get())
        joystick->RegisterControllable(this);
    engine::Log::Info("Init", this);
}

void Test::Update()
{
    if (!engine::Input::GetKeyDown(engine::KeyCode::A))
        return;
    if (VQGameplay::VQVirtualJoystick* joystick = m_virtualJoystick.Get())
        joystick->RegisterControllable(this);
}

void Test::ControlChanged(const engine::Vector2& offset)
{
    engine::Log::Info("Input = " + ToText(offset), this);
}

void Test::ControlStop()
{
    engine::Log::Info("Input Stop", this);
}

void Test::ControlStart()
{
    engine::Log::Info("Input Start", this);
}

void Test::ToggleInput(bool toggle) {}

void Test::Reflect(engine::TypeBuilder<Test>& type)
{
    type.Base<engine::Behaviour>();
}

} // namespace Grondal::Gameplay

ENGINE_REGISTER_COMPONENT(Grondal::Gameplay::Test);
