/*
 * Loads a scene holding a touch area, a joystick, a drag control and a widget, then plays one
 * press, move and release through it. The first half checks that nested settings in the JSON reach
 * the components, including a shape given by name and defaults for fields left out. The second
 * half checks the wiring between the objects: the pointer input reaches the joystick, the joystick
 * reports to a listener, and the widget shows its images.
 */
#include "ControlsTestHelpers.h"

#include "engine/content/ContentDatabase.h"
#include "engine/core/SceneManager.h"
#include "support/TempDir.h"
#include "toolkit/controls/JoystickWidget.h"
#include "toolkit/controls/VQDragControl.h"
#include "toolkit/controls/VQVirtualJoystick.h"

#include <gtest/gtest.h>

#include <fstream>

using controlstest::RecordingListener;
using engine::GameObject;
using engine::Vector2;
using VQGameplay::VQVirtualJoystick;
using Shape = VQVirtualJoystick::JoystickSettings::JoystickShape;

namespace {

// A scene as a designer sets the controls up: a full-screen touch area, a
// joystick with its settings and a widget with base and thumb images.
constexpr const char* SCENE = R"({
  "objects": [
    {
      "id": 1, "name": "Canvas",
      "components": [
        { "type": "engine::RectTransform" },
        { "type": "engine::Canvas" },
        { "type": "engine::CanvasScaler",
          "fields": { "m_uiScaleMode": "SCALE_WITH_SCREEN_SIZE", "m_referenceResolution": [1280, 720] } }
      ],
      "children": [
        { "id": 2, "name": "Area",
          "components": [
            { "type": "engine::RectTransform",
              "fields": { "m_anchorMin": [0, 0], "m_anchorMax": [1, 1], "m_sizeDelta": [0, 0] } },
            { "type": "engine::Image" },
            { "type": "VQGameplay::TouchArea", "fields": { "m_supportMultiTouch": false } }
          ] },
        { "id": 3, "name": "Widget",
          "components": [
            { "type": "engine::RectTransform" },
            { "type": "VQGameplay::JoystickWidget", "fields": { "m_background": { "ref": 4 }, "m_handle": { "ref": 5 } } }
          ],
          "children": [
            { "id": 4, "name": "Base", "active": false,
              "components": [ { "type": "engine::Image", "fields": { "m_raycastTarget": false } } ] },
            { "id": 5, "name": "Thumb", "active": false,
              "components": [ { "type": "engine::Image", "fields": { "m_raycastTarget": false } } ] }
          ] }
      ]
    },
    {
      "id": 10, "name": "Aim",
      "components": [
        { "type": "VQGameplay::VQVirtualJoystick",
          "fields": { "m_settings": { "outputScale": 2, "deadZoneMin": 0.1, "deadZoneMax": 0.9, "useDPI": false,
                                      "joystickSize": 0.25, "followInput": true, "joystickShape": "Squared" } } },
        { "type": "VQGameplay::VQDragControl", "fields": { "m_settings": { "outputScale": 4 } } }
      ]
    }
  ]
})";

} // namespace

TEST(ControlsContent, ASceneSetsUpTheControlsByName)
{
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "scenes");
    std::ofstream(dir.path() / "build.json") << R"({ "scenes": ["Controls"] })";
    // The file name, the entry in the build list and the name given to LoadScene have to agree.
    std::ofstream(dir.path() / "scenes" / "Controls.json") << SCENE;

    controlstest::ControlsWorld ui;
    engine::ContentDatabase::Mount(ui.world, dir.path().string());
    ui.world.sceneManager().LoadScene("Controls");
    // Find is called next without a step in between, so the load must be completed here.
    ui.world.sceneManager().FlushPending();

    GameObject* aim = GameObject::Find("Aim");
    // The lines below dereference the object, so a failed load ends the test here instead of
    // crashing it.
    ASSERT_NE(nullptr, aim);
    auto* joystick = aim->GetComponent<VQVirtualJoystick>();
    const VQVirtualJoystick::JoystickSettings& settings = joystick->Settings();
    EXPECT_EQ(2.0f, settings.outputScale);
    // Decimal fractions such as 0.1 have no exact binary form, so they are compared with a
    // tolerance, while 2 and 4 can be compared exactly.
    EXPECT_FLOAT_EQ(0.1f, settings.deadZoneMin);
    EXPECT_FLOAT_EQ(0.9f, settings.deadZoneMax);
    EXPECT_FLOAT_EQ(0.25f, settings.joystickSize);
    EXPECT_TRUE(settings.followInput);
    // The scene holds the text Squared, so this checks the conversion from a name to the enum
    // value.
    EXPECT_EQ(Shape::Squared, settings.joystickShape);
    auto* drag = aim->GetComponent<VQGameplay::VQDragControl>();
    EXPECT_EQ(4.0f, drag->Settings().outputScale);
    // Unset fields keep their constructor defaults.
    EXPECT_FLOAT_EQ(0.05f, drag->Settings().deadZoneMin);

    // The widget handed its images over: a press shows them.
    RecordingListener listener;
    // Registered before the press, because Start is expected as the first entry in the log.
    joystick->RegisterControllable(&listener);
    // Presses the middle of the 1280 x 720 screen, which leaves room for the 160-pixel move that
    // follows.
    ui.DownStep(640, 360);
    ui.MoveStep(640, 360 + 160); // a radius (0.25 x 1280 / 2) up
    GameObject* widget = GameObject::Find("Widget");
    ASSERT_NE(nullptr, widget);
    // The scene stores Base as inactive, so finding it active means it was switched on after
    // loading.
    EXPECT_TRUE(widget->transform()->Find("Base")->gameObject()->activeSelf());
    // Compared before the release, so the log must hold exactly the start and one change with the
    // stick fully up.
    EXPECT_EQ((std::vector<std::string>{"Start", controlstest::Changed(0, 1)}), listener.log);
    // Releases at the point where the move ended, 360 + 160 = 520, so the pointer does not travel
    // any further.
    ui.UpStep(640, 520);
    // The listener is declared after the world and is destroyed before it, so the joystick must
    // not keep a pointer to it.
    joystick->DeregisterControllable(&listener);
}
