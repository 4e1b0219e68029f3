/*
 * Drives pointer presses at objects that have a collider instead of a UI element, and checks which
 * object receives them. The fixture puts one box in front of the main camera and lets a
 * PointerRecorder write each event into a shared log. Taps go through the UI test world and are
 * judged by that log, while ObjectUnderPointer, LocateObject and LocateTapTarget are also asked
 * directly. The later tests hand a locator to ScriptedInput, so a script line that names an object
 * becomes a press at a screen position.
 */
#include "engine/pointer/ColliderPointer.h"

#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTestHelpers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using engine::BoxCollider;
using engine::Camera;
using engine::ColliderPointer;
using engine::EventSystem;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using uitest::PointerRecorder;

namespace {

// A 1600 x 900 screen, a main camera at the origin looking along +z, and a
// 2 x 2 x 2 box with a pointer recorder 10 units in front of it (it covers
// the screen's centre).
class ColliderPointerTest : public ::testing::Test
{
protected:
    // The members are initialised before this body runs, so m_ui is in place when the first object
    // is created and &m_log already points to a live vector.
    ColliderPointerTest()
    {
        GameObject* eye = GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        m_camera = eye->AddComponent<Camera>();
        m_prop = GameObject::Create("Prop");
        m_prop->transform()->SetPosition({0, 0, 10});
        m_box = m_prop->AddComponent<BoxCollider>();
        m_box->SetSize({2, 2, 2});
        m_prop->AddComponent<PointerRecorder>(&m_log, "prop");
    }

    // Copies the log in its order without the hover lines. A tap also moves the pointer, so Enter
    // and Exit may be logged around it, and tests that compare whole presses must not depend on
    // them.
    std::vector<std::string> Presses() const
    {
        std::vector<std::string> out;
        for (const std::string& line : m_log)
        {
            if (!line.ends_with(".Enter") && !line.ends_with(".Exit"))
                out.push_back(line);
        }
        return out;
    }

    using Log = std::vector<std::string>;

    // Declared first, so that it is constructed before the other members and destroyed after them.
    uitest::UiWorld m_ui;
    Camera* m_camera = nullptr;
    GameObject* m_prop = nullptr;
    BoxCollider* m_box = nullptr;
    Log m_log;
};

TEST_F(ColliderPointerTest, APressOverAColliderReachesItsPointerHandlers)
{
    // No canvas anywhere: the camera alone sets up pointer events.
    ASSERT_NE(nullptr, EventSystem::current());
    m_ui.Tap(800, 450);
    EXPECT_EQ((Log{"prop.Down", "prop.Up", "prop.Click"}), Presses());
    auto* recorder = m_prop->GetComponent<PointerRecorder>();
    // The event must name the box as the object hit, and overUI stays false because the hit came
    // from a collider and not from a canvas element.
    EXPECT_EQ(m_prop, recorder->m_last.pointerCurrentRaycast);
    EXPECT_FALSE(recorder->m_last.overUI);
}

TEST_F(ColliderPointerTest, APressOnEmptySpaceReachesNothing)
{
    // The pixel (50, 50) is far from the box in the screen's centre. The raw log is checked here
    // rather than Presses(), so even an Enter would fail the test.
    m_ui.Tap(50, 50);
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(nullptr, ColliderPointer::ObjectUnderPointer({50, 50}));
    // The same query at the centre does find the box, which shows that the null result above comes
    // from the position and not from a query that finds nothing anywhere.
    EXPECT_EQ(m_prop, ColliderPointer::ObjectUnderPointer({800, 450}));
}

TEST_F(ColliderPointerTest, AButtonOverTheColliderTakesThePress)
{
    engine::Canvas* canvas = m_ui.MakeCanvas();
    engine::Image* image = m_ui.MakeImage("Button", canvas, {0, 0}, {40, 40});
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    int clicks = 0;
    // The handler holds a reference to the local counter, so clicks has to outlive the taps below.
    button->onClick.Add(this, [&clicks]() { ++clicks; });

    m_ui.Tap(800, 450);
    EXPECT_EQ(1, clicks);
    EXPECT_TRUE(Presses().empty());
    // The button covers 760..840 px, the box about 722..878 px.
    m_ui.Tap(860, 450);
    // At x = 860 the pointer is 20 px to the right of the button's edge at 840 and still inside
    // the box, which ends at about 878. The button blocks presses just where it covers the
    // collider, not across the whole canvas.
    EXPECT_EQ((Log{"prop.Down", "prop.Up", "prop.Click"}), Presses());
}

TEST_F(ColliderPointerTest, OnlyCollidersTheMainCameraCanPressAreFound)
{
    // One way to make the box unpressable. The change is applied to the shared fixture objects, so
    // whatever a new case touches must also be restored in the loop below.
    struct Case
    {
        const char* name;
        std::function<void()> change;
    };
    // Each change alone must hide the box from a press at (800, 450). With the far plane at 5, the
    // box's front face at z = 9 is out of reach. With the rect starting at 0.6, the view covers x
    // from 960 to 1600, so pixel 800 lies outside it.
    const Case cases[] = {
        {"disabled collider", [&] { m_box->SetEnabled(false); }},
        {"inactive object", [&] { m_prop->SetActive(false); }},
        {"trigger", [&] { m_box->SetIsTrigger(true); }},
        {"layer the camera does not see",
         [&] {
             // The object's layer and the cleared mask bit must be the same number. Bit 9 is the
             // one bit removed, so the camera still sees the other layers.
             m_prop->SetLayer(9);
             m_camera->SetCullingMask(~(1u << 9));
         }},
        {"beyond the far plane", [&] { m_camera->SetFarClipPlane(5.0f); }},
        {"no camera", [&] { m_camera->SetEnabled(false); }},
        {"outside the camera's rect", [&] { m_camera->SetRect(engine::Rect(0.6f, 0.0f, 0.4f, 1.0f)); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_EQ(nullptr, ColliderPointer::ObjectUnderPointer({800, 450}));
        // Put everything back.
        m_box->SetEnabled(true);
        m_prop->SetActive(true);
        m_box->SetIsTrigger(false);
        m_prop->SetLayer(0);
        m_camera->SetCullingMask(~0u);
        m_camera->SetFarClipPlane(1000.0f);
        m_camera->SetEnabled(true);
        m_camera->SetRect(engine::Rect(0, 0, 1, 1));
        // An assertion that ends the test, because a box that stayed hidden would let the
        // remaining cases pass without their own change having any effect.
        ASSERT_EQ(m_prop, ColliderPointer::ObjectUnderPointer({800, 450}));
    }
    // Triggers count once the queries are told to hit them.
    m_box->SetIsTrigger(true);
    engine::Physics::SetQueriesHitTriggers(true);
    EXPECT_EQ(m_prop, ColliderPointer::ObjectUnderPointer({800, 450}));
    // The setting is made through a static call and not on a fixture object, so the test turns it
    // off again itself.
    engine::Physics::SetQueriesHitTriggers(false);
}

TEST_F(ColliderPointerTest, LocatesAnObjectWhereTheMainCameraShowsIt)
{
    // Two units right and one down from the view axis, so the expected pixel is right of 800 and
    // below 450. Screen y grows upwards, which is why lower means smaller.
    m_prop->transform()->SetPosition({2, -1, 10});
    const std::optional<Vector2> point = ColliderPointer::LocateObject("Prop");
    ASSERT_TRUE(point.has_value());
    const Vector3 expected = m_camera->WorldToScreenPoint({2, -1, 10});
    EXPECT_FLOAT_EQ(expected.x, point->x);
    EXPECT_FLOAT_EQ(expected.y, point->y);
    EXPECT_GT(point->x, 800.0f);
    EXPECT_LT(point->y, 450.0f);

    EXPECT_FALSE(ColliderPointer::LocateObject("Nobody"));
    m_prop->transform()->SetPosition({0, 0, -3}); // behind the camera
    EXPECT_FALSE(ColliderPointer::LocateObject("Prop"));
    m_prop->transform()->SetPosition({100, 0, 10}); // off the screen
    EXPECT_FALSE(ColliderPointer::LocateObject("Prop"));
    m_prop->transform()->SetPosition({0, 0, 10});
    // The box is moved back to the middle first, so the disabled camera is the one reason left for
    // the empty result.
    m_camera->SetEnabled(false);
    EXPECT_FALSE(ColliderPointer::LocateObject("Prop"));
}

TEST_F(ColliderPointerTest, AimsAtTheMiddleOfTheObjectsColliderNotItsOrigin)
{
    // A soldier's origin is at its feet; its collider stands on it.
    m_prop->transform()->SetPosition({0, -2, 10});
    // The collider's centre is relative to the object: -2 + 1 gives a world height of -1, which is
    // the point that has to be projected. Aiming at the origin would give the pixel of y = -2, on
    // the box's bottom edge.
    m_prop->GetComponent<BoxCollider>()->SetCenter({0, 1, 0});
    const std::optional<Vector2> point = ColliderPointer::LocateObject("Prop");
    ASSERT_TRUE(point.has_value());
    const Vector3 expected = m_camera->WorldToScreenPoint({0, -1, 10});
    EXPECT_NEAR(expected.x, point->x, 1e-3f);
    EXPECT_NEAR(expected.y, point->y, 1e-3f);
}

TEST_F(ColliderPointerTest, AScriptedTapObjectPressesTheNamedObject)
{
    // Away from the view axis: the box spans x from -4 to -2, so a press at the screen's centre
    // would miss it and the test would notice a locator that is not used.
    m_prop->transform()->SetPosition({-3, 1, 12});
    std::string error;
    auto commands = engine::ScriptedInput::Parse("1 tap-object Prop\n", &error);
    // Parse gives an empty optional on failure, so the test stops here before *commands is read.
    ASSERT_TRUE(commands.has_value()) << error;
    auto script = std::make_unique<engine::ScriptedInput>(std::move(*commands));
    // Has to come before the move below, which leaves the script pointer empty.
    script->SetObjectLocator(&ColliderPointer::LocateObject);
    m_ui.world.input().SetBackend(std::move(script));
    m_ui.world.StepFrames(4, uitest::DT);
    EXPECT_EQ((Log{"prop.Down", "prop.Up", "prop.Click"}), Presses());
}

} // namespace

namespace {

TEST_F(ColliderPointerTest, AScriptedTapObjectPressesANamedUiElementBeforeASceneObjectOfThatName)
{
    engine::Canvas* canvas = m_ui.MakeCanvas();
    engine::Image* button = m_ui.MakeImage("CollectButton", canvas, {-200, -100}, {100, 60});
    button->gameObject()->AddComponent<PointerRecorder>(&m_log, "button");
    // Has the same name as the scene box but sits elsewhere. A canvas unit is 2 px here, as the
    // 40-unit button covering 80 px shows, so this image spans x from 1100 to 1300, clear of the
    // box. The recorder labels "ui-prop" and "prop" tell the two apart in the log.
    engine::Image* cover = m_ui.MakeImage("Prop", canvas, {200, 100}, {100, 60});
    cover->gameObject()->AddComponent<PointerRecorder>(&m_log, "ui-prop");
    std::string error;
    auto commands = engine::ScriptedInput::Parse("1 tap-object CollectButton\n4 tap-object Prop\n", &error);
    ASSERT_TRUE(commands.has_value()) << error;
    auto script = std::make_unique<engine::ScriptedInput>(std::move(*commands));
    // LocateTapTarget looks for a UI element of the name first and falls back to the scene,
    // whereas LocateObject is used above for the scene object alone.
    script->SetObjectLocator(&ColliderPointer::LocateTapTarget);
    m_ui.world.input().SetBackend(std::move(script));
    m_ui.world.StepFrames(7, uitest::DT);
    EXPECT_EQ(
        (Log{"button.Down", "button.Up", "button.Click", "ui-prop.Down", "ui-prop.Up", "ui-prop.Click"}),
        Presses());

    // Without the element, the scene object of the name is pressed.
    m_log.clear();
    // An inactive element no longer counts as a match for the name, so both locators must now give
    // the same point.
    cover->gameObject()->SetActive(false);
    EXPECT_EQ(ColliderPointer::LocateTapTarget("Prop"), ColliderPointer::LocateObject("Prop"));
}

} // namespace
