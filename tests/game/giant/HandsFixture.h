/*
 * Gives the hand tests a running scene, a way to press things in it and a record of what it
 * answers. SetUp installs the tuning values, loads the scene, runs one frame and only then
 * attaches the recorder; TearDown undoes the process-wide parts. A test then acts through taps or
 * hub events, lets time pass with Seconds or RunUntil, and reads the recorder and the props. Time
 * moves only when a helper steps the world, so waits can be counted in frames.
 */
#pragma once

// The giant's rig, two props, a soldier and the ground, loaded from
// tests/fixtures/hands with short, round tuning values, plus a recorder of
// the hub traffic the hands, props and aiming raise.

#include "engine/content/ContentDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/ConfigParams.h"
#include "game/GameplayEvents.h"
#include "game/giant/Giant.h"
#include "game/props/ThrowableObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hands_test {

constexpr float FRAME = 1.0f / 60.0f;

// Keeps the names of all recorded events in one list, in order of arrival, and the arguments in
// lists of their own. An argument's index therefore counts events of its own kind: hitTags[0]
// belongs to the first ThrowObjectHitTarget, wherever that stands in events.
struct HubRecorder
{
    std::vector<std::string> events;
    std::vector<std::string> hitTags;
    std::vector<engine::Vector3> targets;
    std::vector<engine::Transform*> throwDestinations;
    std::vector<Grondal::Gameplay::ThrowableObject*> selected;

    // The hub has two kinds of event, one joined with Subscribe and one with Add. Each line here
    // needs its matching Unsubscribe or Remove in the destructor.
    HubRecorder()
    {
        GameplayEvents::CameraIdle.Subscribe(this, &HubRecorder::OnCameraIdle);
        GameplayEvents::CameraMove.Subscribe(this, &HubRecorder::OnCameraMove);
        GameplayEvents::ReadyToThrow.Subscribe(this, &HubRecorder::OnReadyToThrow);
        GameplayEvents::ObjectSelected.Add(this, &HubRecorder::OnObjectSelected);
        GameplayEvents::ThrowObject.Add(this, &HubRecorder::OnThrowObject);
        GameplayEvents::ThrowObjectHitTarget.Add(this, &HubRecorder::OnHitTarget);
        GameplayEvents::Explode.Add(this, &HubRecorder::OnExplode);
        GameplayEvents::TargetObtained.Add(this, &HubRecorder::OnTargetObtained);
        GameplayEvents::RocketBlocked.Add(this, &HubRecorder::OnRocketBlocked);
        GameplayEvents::RocketHitGiant.Add(this, &HubRecorder::OnRocketHitGiant);
    }
    // The hub's events are static and outlive the recorder. A handler left registered would be
    // called on a destroyed object by the next test.
    ~HubRecorder()
    {
        GameplayEvents::CameraIdle.Unsubscribe(this, &HubRecorder::OnCameraIdle);
        GameplayEvents::CameraMove.Unsubscribe(this, &HubRecorder::OnCameraMove);
        GameplayEvents::ReadyToThrow.Unsubscribe(this, &HubRecorder::OnReadyToThrow);
        GameplayEvents::ObjectSelected.Remove(this, &HubRecorder::OnObjectSelected);
        GameplayEvents::ThrowObject.Remove(this, &HubRecorder::OnThrowObject);
        GameplayEvents::ThrowObjectHitTarget.Remove(this, &HubRecorder::OnHitTarget);
        GameplayEvents::Explode.Remove(this, &HubRecorder::OnExplode);
        GameplayEvents::TargetObtained.Remove(this, &HubRecorder::OnTargetObtained);
        GameplayEvents::RocketBlocked.Remove(this, &HubRecorder::OnRocketBlocked);
        GameplayEvents::RocketHitGiant.Remove(this, &HubRecorder::OnRocketHitGiant);
    }
    // The hub holds this object's address. A copy would be registered nowhere, yet its destructor
    // would try to remove handlers.
    HubRecorder(const HubRecorder&) = delete;
    HubRecorder& operator=(const HubRecorder&) = delete;

    size_t Count(const std::string& name) const
    {
        size_t n = 0;
        for (const std::string& e : events)
            n += e == name ? 1 : 0;
        return n;
    }
    // Empties the argument lists together with the names, so counts and indexes both start again
    // from zero.
    void Clear()
    {
        events.clear();
        hitTags.clear();
        targets.clear();
        throwDestinations.clear();
        selected.clear();
    }

    void OnCameraIdle() { events.push_back("CameraIdle"); }
    void OnCameraMove() { events.push_back("CameraMove"); }
    void OnReadyToThrow() { events.push_back("ReadyToThrow"); }
    void OnObjectSelected(Grondal::Gameplay::ThrowableObject* prop)
    {
        events.push_back("ObjectSelected");
        // Stores the bare pointer without owning the prop. It is fit for comparing, but the prop
        // may be destroyed while the entry remains.
        selected.push_back(prop);
    }
    void OnThrowObject(engine::Transform* destination)
    {
        events.push_back("ThrowObject");
        throwDestinations.push_back(destination);
    }
    void OnHitTarget(Grondal::Gameplay::ThrowableObject*, std::string tag)
    {
        events.push_back("ThrowObjectHitTarget");
        hitTags.push_back(tag);
    }
    void OnExplode() { events.push_back("Explode"); }
    void OnTargetObtained(engine::Vector3 point)
    {
        events.push_back("TargetObtained");
        targets.push_back(point);
    }
    void OnRocketBlocked() { events.push_back("RocketBlocked"); }
    void OnRocketHitGiant() { events.push_back("RocketHitGiant"); }
};

// Tuning with round numbers so expectations can be derived by hand.
inline std::shared_ptr<ConfigParams> MakeConfig()
{
    auto config = std::make_shared<ConfigParams>();
    GiantData& giant = config->GiantData;
    // With no cross-fade, tests can expect the new state's name right after the event that starts
    // it.
    giant.AnimCrossFadeDuration = 0.0f;
    // 0.5 s is 30 frames. Tests wait 0.52 s, or 31 frames, to look just after a move has ended.
    giant.MoveHandDuration = 0.5f;
    giant.MoveHandBackDuration = 0.5f;
    giant.BarrelGrabRotation = engine::Quaternion::Euler(20.0f, -10.0f, 0.0f);
    giant.RightHandDefaultPosition = engine::Vector3(0.45f, -0.35f, 0.8f);
    giant.BlockerPosition = engine::Vector3(0.1f, -0.05f, 0.9f);
    giant.BlockerRotation = engine::Quaternion::Euler(-30.0f, 0.0f, 0.0f);
    // Counted in scaled time, unlike BlockMoveDuration below, so slow motion stretches this delay
    // but not the move.
    giant.ResetHandDelay = 0.5f;
    giant.BlockMoveDuration = 0.5f;
    ThrowableObjectData& prop = config->ThrowableObjectData;
    prop.ExplosionForce = 300.0f;
    prop.ExplosionRadius = 4.0f;
    prop.DestroyDelay = 1.0f;
    prop.ThrowForce = 3000.0f; // 3000 N for one 0.02 s step on 1 kg: 60 m/s
    prop.PunchScale = engine::Vector3(0.2f, 0.2f, 0.2f);
    prop.PunchScaleDuration = 0.2f;
    InputData& input = config->InputData;
    input.InputOffset = engine::Vector2(10.0f, 0.0f);
    input.RotateDuaration = 0.2f;
    input.Ease = engine::Ease::LINEAR;
    input.FollowDelay = 0.4f;
    input.FollowEase = engine::Ease::LINEAR;
    return config;
}

class HandsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The configuration goes in before the scene is loaded and stepped, so components that
        // read it while starting find these values.
        ConfigParams::SetInstance(MakeConfig());
        engine::ContentDatabase::Mount(m_world, GRONDAL_FIXTURES_DIR "/hands");
        m_world.sceneManager().LoadScene("Hands");
        m_world.sceneManager().FlushPending();
        // One frame runs before the objects are looked up and the recorder is attached. Events
        // raised during start-up are therefore not in the record.
        m_world.Step(FRAME);
        m_giant = engine::GameObject::Find("Giant")->GetComponent<Grondal::Gameplay::Giant>();
        m_crate = Prop("Crate");
        m_barrel = Prop("Barrel");
        m_recorder = std::make_unique<HubRecorder>();
    }
    void TearDown() override
    {
        // The recorder leaves the hub first. Time scale and configuration are shared by the whole
        // process, so they are restored here for tests that changed them or did not expect them.
        m_recorder.reset();
        engine::Time::SetTimeScale(1.0f);
        ConfigParams::SetInstance(nullptr);
    }

    // Gives null for an unknown name, whereas Find below uses the object unchecked and is meant
    // for names the scene is sure to have.
    static Grondal::Gameplay::ThrowableObject* Prop(const char* name)
    {
        engine::GameObject* object = engine::GameObject::Find(name);
        return object ? object->GetComponent<Grondal::Gameplay::ThrowableObject>() : nullptr;
    }
    static engine::Transform* Find(const char* name) { return engine::GameObject::Find(name)->transform(); }

    // Rounds to the nearest whole frame: 0.52 s is 31.2 frames, plus 0.5 makes 31.7, cut to 31.
    void Seconds(float seconds) { m_world.StepFrames(static_cast<int>(seconds / FRAME + 0.5f), FRAME); }

    // Runs frames until the recorder has seen `event` (at most `seconds`).
    bool RunUntil(const std::string& event, float seconds = 5.0f)
    {
        // Only events newer than this call count, so a second wait for the same event is not
        // satisfied by the first one.
        const size_t before = m_recorder->Count(event);
        for (int i = 0; i < static_cast<int>(seconds / FRAME); ++i)
        {
            m_world.Step(FRAME);
            // Returns in the very frame the event arrived, leaving the scene at that moment for
            // the checks that follow.
            if (m_recorder->Count(event) > before)
                return true;
        }
        return false;
    }

    // A finger press and release at the screen point of a world position.
    void TapWorld(const engine::Vector3& world)
    {
        // Uses the main camera as it stands now, so the result holds only until the view moves.
        // The depth in z is dropped.
        const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
        Tap(engine::Vector2(screen.x, screen.y));
    }
    // Press and release go into separate frames, so each is handled on its own. A tap therefore
    // costs 2 frames, about 0.03 s, which belongs in any timing worked out by hand.
    void Tap(const engine::Vector2& pixel)
    {
        m_world.input().Inject({engine::InputEvent::Type::POINTER_DOWN, engine::KeyCode::NONE, 0, pixel});
        m_world.Step(FRAME);
        m_world.input().Inject({engine::InputEvent::Type::POINTER_UP, engine::KeyCode::NONE, 0, pixel});
        m_world.Step(FRAME);
    }

    // Press the prop, then let the hand bring it into the hold pose.
    void GrabUntilReady(Grondal::Gameplay::ThrowableObject* prop)
    {
        TapWorld(prop->transform()->position());
        // A failed assertion leaves this helper but not the calling test, which carries on with
        // its next line.
        ASSERT_TRUE(RunUntil("ReadyToThrow"));
    }

    // Owns the loaded scene and with it the objects behind the three raw pointers below. These can
    // dangle while the world still lives, for instance after a restart destroys the held prop.
    engine::World m_world;
    Grondal::Gameplay::Giant* m_giant = nullptr;
    Grondal::Gameplay::ThrowableObject* m_crate = nullptr;
    Grondal::Gameplay::ThrowableObject* m_barrel = nullptr;
    std::unique_ptr<HubRecorder> m_recorder;
};

} // namespace hands_test
