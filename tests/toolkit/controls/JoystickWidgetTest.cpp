/*
 * Checks that a widget makes its own rectangle as wide as the joystick's diameter and lends the
 * joystick two images while it is enabled. The fixture creates the joystick first, then the widget
 * under the canvas of a ControlsWorld. Injected presses reach the joystick through the touch area,
 * and the tests read the images' active flags and positions. The last test has no joystick in its
 * scene.
 */
#include "toolkit/controls/JoystickWidget.h"

#include "ControlsTestHelpers.h"

#include "toolkit/controls/VQVirtualJoystick.h"

#include <gtest/gtest.h>

using controlstest::ControlsWorld;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using VQGameplay::JoystickWidget;
using VQGameplay::VQVirtualJoystick;

namespace {

// A joystick in the scene and a widget under the canvas with a base and a
// thumb image, enabled once its images are set (as a loaded scene would).
class JoystickWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_joystick = GameObject::Create("Joystick")->AddComponent<VQVirtualJoystick>();
        GameObject* widgetObject = GameObject::Create("Widget", m_ui.canvas->transform());
        widgetObject->SetActive(false);
        m_rect = widgetObject->AddComponent<engine::RectTransform>();
        m_background = Image("Background");
        m_handle = Image("Handle");
        m_widget = widgetObject->AddComponent<JoystickWidget>();
        m_widget->SetVisuals(m_background, m_handle);
        widgetObject->SetActive(true);
    }

    GameObject* Image(const char* name)
    {
        GameObject* go = GameObject::Create(name, m_ui.canvas->transform());
        go->AddComponent<engine::RectTransform>();
        // Not a raycast target, so an image lying under the finger leaves the press to the touch
        // area.
        go->AddComponent<engine::Image>()->SetRaycastTarget(false);
        go->SetActive(false);
        return go;
    }

    ControlsWorld m_ui;
    VQVirtualJoystick* m_joystick = nullptr;
    JoystickWidget* m_widget = nullptr;
    engine::RectTransform* m_rect = nullptr;
    GameObject* m_background = nullptr;
    GameObject* m_handle = nullptr;
};

} // namespace

TEST_F(JoystickWidgetTest, IsAsWideAsTheJoysticksDiameterInCanvasUnits)
{
    // The canvas is now scaled by 1920 / 1280 = 1.5, so pixels and canvas units differ and a size
    // given in pixels would show.
    controlstest::ScreenSize screen(1920, 1080);
    m_ui.Step();
    // 0.2 of the 1280-unit canvas (384 pixels on this screen).
    EXPECT_EQ(Vector2(256, 256), m_rect->rect().size());

    m_joystick->Settings().joystickSize = 0.5f;
    m_ui.Step();
    EXPECT_EQ(Vector2(640, 640), m_rect->rect().size());
}

TEST_F(JoystickWidgetTest, HandsItsImagesToTheJoystickWhileEnabled)
{
    EXPECT_EQ(m_joystick, m_widget->virtualJoystick());
    m_ui.DownStep(320, 540);
    EXPECT_TRUE(m_background->activeSelf());
    EXPECT_TRUE(m_handle->activeSelf());
    // Measured from the middle of the canvas: 320 - 640 = -320 and 540 - 360 = 180.
    EXPECT_EQ(Vector3(-320, 180, 0), m_background->transform()->localPosition());
    m_ui.UpStep(320, 540);
    EXPECT_FALSE(m_background->activeSelf());

    m_widget->SetEnabled(false);
    m_ui.DownStep(320, 540);
    EXPECT_FALSE(m_background->activeSelf());
    EXPECT_FALSE(m_handle->activeSelf());
}

TEST(JoystickWidgetAlone, DoesNothingWithoutAJoystick)
{
    ControlsWorld ui;
    GameObject* widgetObject = GameObject::Create("Widget", ui.canvas->transform());
    auto* rect = widgetObject->AddComponent<engine::RectTransform>();
    auto* widget = widgetObject->AddComponent<JoystickWidget>();
    ui.Step();
    EXPECT_EQ(nullptr, widget->virtualJoystick());
    // No size was set on this rectangle, so the widget must have left the default alone.
    EXPECT_EQ(Vector2(100, 100), rect->rect().size());
}
