#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "template/scenes/SceneRoot.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace scenes_test {

constexpr float FRAME = 1.0f / 60.0f;

inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected,
                       float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Runs a call from inside the next frame's Update, as game code would.
class CallInUpdate : public engine::Behaviour
{
public:
    void Update() override
    {
        if (call)
            std::exchange(call, {})();
    }
    std::function<void()> call;
};

// How a test scene is authored: one root object, optionally carrying a
// SceneRoot, at some position and rotation of its own.
struct SceneLayout
{
    bool hasRoot = true;
    engine::Vector3 start = engine::Vector3::zero();
    engine::Vector3 end = engine::Vector3::zero();
    engine::Vector3 endForward = engine::Vector3::forward();
    engine::Vector3 authoredPosition = engine::Vector3::zero();
    engine::Vector3 authoredEuler = engine::Vector3::zero();
};

// A world whose scene manager builds scenes from SceneLayouts declared by the
// test, so layouts can be tabled without a file per case.
class SceneTestWorld
{
public:
    SceneTestWorld()
    {
        m_world.sceneManager().SetBuilder(
            [this](engine::Scene& scene, const std::string& name) { Build(scene, name); });
    }

    void Define(const std::string& name, const SceneLayout& layout)
    {
        m_layouts[name] = layout;
        std::vector<std::string> names;
        for (const auto& [known, unused] : m_layouts)
            names.push_back(known);
        m_world.sceneManager().SetBuildList(names);
    }

    engine::World& world() { return m_world; }
    engine::SceneManager& scenes() { return m_world.sceneManager(); }
    void Step(int frames = 1) { m_world.StepFrames(frames, FRAME); }
    // Steps one frame whose Update makes the call.
    void StepCalling(std::function<void()> call)
    {
        engine::GameObject::Create("Caller")->AddComponent<CallInUpdate>()->call = std::move(call);
        Step();
    }

    // Loaded (not unloading) instances of the scene.
    int LoadedCount(const std::string& name)
    {
        int count = 0;
        for (const auto& scene : m_world.sceneManager().scenes())
            count += scene->isLoaded() && scene->name() == name ? 1 : 0;
        return count;
    }
    // The root object of the newest loaded instance of the scene.
    engine::GameObject* RootObject(const std::string& name)
    {
        engine::Scene* scene = m_world.sceneManager().GetSceneByName(name);
        if (scene == nullptr || scene->rootCount() == 0)
            return nullptr;
        return scene->GetRootGameObjects().front();
    }
    engine::Vector3 RootPosition(const std::string& name)
    {
        engine::GameObject* root = RootObject(name);
        EXPECT_NE(root, nullptr) << name << " is not loaded";
        return root != nullptr ? root->transform()->position() : engine::Vector3::zero();
    }

private:
    void Build(engine::Scene& scene, const std::string& name)
    {
        const SceneLayout& layout = m_layouts.at(name);
        engine::GameObject* object = engine::GameObject::CreateDormant(name + "-Root", &scene, nullptr);
        object->transform()->SetLocalPosition(layout.authoredPosition);
        object->transform()->SetLocalEulerAngles(layout.authoredEuler);
        engine::GameObject::CreateDormant("Content", nullptr, object->transform());
        if (!layout.hasRoot)
            return;
        auto root = std::make_unique<VQGameplay::SceneRoot>();
        root->SetStartPoint(layout.start);
        root->SetEndPoint(layout.end);
        root->SetEndPointForward(layout.endForward);
        object->AttachComponentDormant(std::move(root));
    }

    engine::World m_world;
    std::map<std::string, SceneLayout> m_layouts;
};

} // namespace scenes_test
