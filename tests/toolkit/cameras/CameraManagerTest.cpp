/*
 * Exercises switching between named camera views: registration, priorities, and the moment the
 * completion callback arrives. The fixture wires a main camera, a brain with a 0.5 s blend and a
 * manager, and the tests add views to it. Activating a view swaps priorities at once, while the
 * blend and the callback need world steps, so the timing tests count frames. Further cases cover
 * unknown names, a cut, a manager without a brain, and two views sharing a name.
 */
#include "toolkit/cameras/CameraManager.h"
#include "toolkit/cameras/GameCamera.h"

#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

using engine::GameObject;
using VQGameplay::CameraManager;
using VQGameplay::GameCamera;

namespace {

// At 0.1 s a frame, the default blend of 0.5 s spans about five frames.
constexpr float DT = 0.1f;

class CameraManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GameObject* main = GameObject::Create("Main Camera");
        main->SetTag("MainCamera");
        camera = main->AddComponent<engine::Camera>();
        brain = main->AddComponent<engine::CameraBrain>();
        brain->SetDefaultBlendTime(0.5f);
        manager = GameObject::Create("Cameras")->AddComponent<CameraManager>();
        manager->SetBrain(brain);
    }

    GameCamera* View(const std::string& id, bool start = false)
    {
        GameObject* go = GameObject::Create(id);
        // The object stays inactive while it is built, so the id and the start flag are already
        // set when activation registers the view.
        go->SetActive(false);
        go->AddComponent<engine::VirtualCamera>();
        auto* view = go->AddComponent<GameCamera>();
        view->SetCameraId(id);
        view->SetStartCamera(start);
        go->SetActive(true);
        return view;
    }

    // As a member it exists before SetUp creates objects and outlives the test body; the pointers
    // below are not owned by the fixture.
    engine::World world;
    engine::Camera* camera = nullptr;
    engine::CameraBrain* brain = nullptr;
    CameraManager* manager = nullptr;
};

} // namespace

TEST_F(CameraManagerTest, ViewsRegisterByNameWithTheirStartPriority)
{
    GameCamera* main = View(GameCamera::MAINCAMERA, true);
    GameCamera* side = View("Side");
    EXPECT_EQ(main, manager->TryGetCamera("MainCamera"));
    EXPECT_EQ(side, manager->TryGetCamera("Side"));
    EXPECT_EQ(nullptr, manager->TryGetCamera("Top"));
    EXPECT_EQ(10, main->VirtualCamera()->priority());
    EXPECT_EQ(0, side->VirtualCamera()->priority());
    EXPECT_EQ(camera, manager->BrainCamera());
}

TEST_F(CameraManagerTest, ActivatingANameThatIsNotRegisteredDoesNothing)
{
    GameCamera* main = View("MainCamera", true);
    bool called = false;
    manager->ActivateCamera("Top", [&called] { called = true; });
    // Twenty frames are 2 s, four times the blend time, so a late callback would show up as well.
    for (int i = 0; i < 20; ++i)
        world.Step(DT);
    EXPECT_FALSE(called);
    EXPECT_EQ(10, main->VirtualCamera()->priority());
}

TEST_F(CameraManagerTest, TheCallbackComesInTheFirstFrameAfterTheBlend)
{
    GameCamera* main = View("MainCamera", true);
    GameCamera* side = View("Side");
    // Lets the brain take up the main view first, so that the activation below is a change from
    // one view to another.
    world.Step(DT);
    int calledAt = -1;
    int frame = 0;
    // The frame counter is captured by reference and is still 0 here, so a call made inside
    // ActivateCamera would be recorded as 0.
    manager->ActivateCamera("Side", [&] { calledAt = frame; });
    // No step has run since the activation: the priorities change inside the call itself.
    EXPECT_EQ(0, main->VirtualCamera()->priority());
    EXPECT_EQ(10, side->VirtualCamera()->priority());
    int blendEndedAt = -1;
    for (frame = 1; frame <= 20; ++frame)
    {
        world.Step(DT);
        // The first frame is left out, because seeing no blend there could just mean that it has
        // not begun.
        if (blendEndedAt < 0 && frame > 1 && !brain->isBlending())
            blendEndedAt = frame;
    }
    // The brain finishes its 0.5 s blend in a camera phase; routines run
    // before that phase, so the callback comes in the next frame.
    ASSERT_GT(blendEndedAt, 2);
    EXPECT_EQ(blendEndedAt + 1, calledAt);
    EXPECT_EQ(side->VirtualCamera(), brain->activeVirtualCamera());
}

TEST_F(CameraManagerTest, WithACutTheCallbackWaitsTwoFrames)
{
    brain->SetDefaultBlendTime(0.0f);
    View("MainCamera", true);
    View("Side");
    world.Step(DT);
    int calls = 0;
    manager->ActivateCamera("Side", [&calls] { ++calls; });
    world.Step(DT);
    EXPECT_EQ(0, calls);
    world.Step(DT);
    world.Step(DT);
    world.Step(DT);
    // Three further frames have passed, so this also checks that the callback is not repeated.
    EXPECT_EQ(1, calls);
}

TEST_F(CameraManagerTest, WithoutABrainTheCallbackStillComes)
{
    // There is no brain to report a blend, yet the callback must still arrive, and only once in
    // five frames.
    manager->SetBrain(nullptr);
    View("MainCamera", true);
    int calls = 0;
    manager->ActivateCamera("MainCamera", [&calls] { ++calls; });
    for (int i = 0; i < 5; ++i)
        world.Step(DT);
    EXPECT_EQ(1, calls);
}

TEST_F(CameraManagerTest, TheFirstOfTwoViewsOfOneNameStaysWhenTheSecondGoes)
{
    GameCamera* first = View("Side");
    GameCamera* second = View("Side");
    EXPECT_EQ(first, manager->TryGetCamera("Side"));
    // Removal must check which view is leaving, not just its name, or the second view would take
    // the first one's entry with it.
    engine::Object::Destroy(second->gameObject());
    world.Step(DT);
    EXPECT_EQ(first, manager->TryGetCamera("Side"));
    engine::Object::Destroy(first->gameObject());
    world.Step(DT);
    EXPECT_EQ(nullptr, manager->TryGetCamera("Side"));
}

TEST(GameCamera, ArrayValuesOfferTheMainView)
{
    EXPECT_EQ((std::vector<std::string>{"MainCamera"}), GameCamera::ArrayValues());
}
