/*
 * Checks how two pointer controls report to a registered listener: DragControl sends the movement
 * of each frame, OffsetControl the distance from where the press began. Both send Start on the
 * press and hold back changes until the pointer has left a dead zone. The tests drive the pointer
 * frame by frame and compare the whole log, so a surplus call fails as surely as a missing one.
 */
#include "toolkit/legacycontrols/DragControl.h"
#include "toolkit/legacycontrols/OffsetControl.h"

#include "LegacyControlsTestHelpers.h"

#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

using controlstest::Changed;
using engine::GameObject;
using Log = std::vector<std::string>;

namespace {

// Being a component as well as a recorder, this listener can be destroyed with its object while a
// control still refers to it.
class OffsetListener : public engine::Behaviour, public legacytest::Recorder<IOffsetControllable>
{
};

} // namespace

TEST(DragControl, TheDeadZoneHoldsTheOffsetUntilCrossedThenReportsPerFrameMovement)
{
    // Declared before the world so that it is destroyed after it, and the registered pointer stays
    // valid for the control's lifetime.
    legacytest::Recorder<IDragControllable> listener;
    legacytest::LegacyWorld world;
    auto* drag = GameObject::Create("Drag")->AddComponent<VQGameplay::DragControl>();
    drag->RegisterControllable(&listener);
    auto& ui = world.ui;
    ui.DownStep(100, 300);
    ui.MoveStep(120, 300);
    ui.MoveStep(140, 300);
    EXPECT_EQ((Log{"Start"}), listener.log);
    // Crossing 50 px sends the whole 60 px, later frames the movement alone.
    ui.MoveStep(160, 300);
    ui.MoveStep(170, 300);
    ui.UpStep(170, 300);
    // On the 1000 px wide screen 60 px read as 0.06. The release adds no movement, only the Stop.
    EXPECT_EQ((Log{"Start", Changed(0.06f, 0), Changed(0.01f, 0), "Stop"}), listener.log);
}

TEST(DragControl, DeregisteringDuringAPressCallsNothing)
{
    legacytest::Recorder<IDragControllable> listener;
    legacytest::LegacyWorld world;
    auto* drag = GameObject::Create("Drag")->AddComponent<VQGameplay::DragControl>();
    drag->RegisterControllable(&listener);
    auto& ui = world.ui;
    ui.DownStep(100, 300);
    drag->DeregisterControllble();
    // This 200 px move would cross the dead zone and the release would log Stop, so a log of Start
    // alone proves the silence.
    ui.MoveStep(300, 300);
    ui.UpStep(300, 300);
    EXPECT_EQ((Log{"Start"}), listener.log);
}

TEST(OffsetControl, ReportsTheOffsetFromTheFixedPressEveryFrameOnceMoving)
{
    legacytest::Recorder<IOffsetControllable> listener;
    legacytest::LegacyWorld world;
    auto* offset = GameObject::Create("Offset")->AddComponent<VQGameplay::OffsetControl>();
    offset->RegisterControllable(&listener);
    offset->SetFactor(2.0f);
    auto& ui = world.ui;
    ui.DownStep(100, 300);
    ui.MoveStep(140, 300);
    // 100 px from the press is 0.1 of the width, doubled by the factor to 0.2. The 40 px before it
    // stayed within the dead zone.
    ui.MoveStep(200, 300);
    ui.Step();
    // Only 10 px from the press, yet reported as 0.01 x 2 = 0.02: once crossed, the dead zone no
    // longer applies.
    ui.MoveStep(110, 300);
    EXPECT_EQ((Log{"Start", Changed(0.2f, 0), Changed(0.2f, 0), Changed(0.02f, 0)}), listener.log);
}

TEST(OffsetControl, ADestroyedListenerIsNotCalled)
{
    legacytest::LegacyWorld world;
    GameObject* listenerObject = GameObject::Create("Listener");
    auto* listener = listenerObject->AddComponent<OffsetListener>();
    auto* offset = GameObject::Create("Offset")->AddComponent<VQGameplay::OffsetControl>();
    offset->RegisterControllable(listener);
    auto& ui = world.ui;
    ui.DownStep(100, 300);
    engine::Object::Destroy(listenerObject);
    // A frame passes so that the destruction takes effect before the pointer moves. The test has
    // no assertion and passes if the later calls do not reach the dead listener.
    ui.Step();
    ui.MoveStep(300, 300);
    ui.UpStep(300, 300);
}

TEST(OffsetControl, StartJoinsAPressInProgress)
{
    legacytest::Recorder<IOffsetControllable> listener;
    legacytest::LegacyWorld world;
    world.ui.DownStep(100, 300);
    GameObject* go = GameObject::Create("Offset");
    auto* offset = go->AddComponent<VQGameplay::OffsetControl>();
    offset->RegisterControllable(&listener);
    // The press came before the control existed, so it has to be picked up in this first frame.
    world.ui.Step();
    EXPECT_TRUE(offset->mouseDown());
    EXPECT_EQ((Log{"Start"}), listener.log);
}
