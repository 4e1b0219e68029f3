#pragma once

#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/CameraNoise.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace cameratest {

// 1/8 s is exact in binary, so blend and noise times add up without rounding.
constexpr float DT = 0.125f;

// Runs a hook from Update or LateUpdate, so a test can act inside a frame.
class FrameHook : public engine::Behaviour
{
public:
    void Update() override
    {
        if (onUpdate)
            onUpdate();
    }
    void LateUpdate() override
    {
        if (onLateUpdate)
            onLateUpdate();
    }

    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;
};

// Every blendFinished of a brain, by camera object name.
struct FinishLog
{
    void OnFinished(engine::VirtualCamera* camera) { names.push_back(camera->gameObject()->name()); }
    std::vector<std::string> names;
};

// A headless world with a main camera that carries a brain.
class CameraTest : public ::testing::Test
{
protected:
    CameraTest()
    {
        m_main = engine::GameObject::Create("Main Camera");
        m_main->SetTag("MainCamera");
        m_brain = m_main->AddComponent<engine::CameraBrain>();
        m_brain->blendFinished.Add(&m_finished, &FinishLog::OnFinished);
    }

    engine::VirtualCamera* AddCamera(const std::string& name, int priority, const engine::Vector3& position,
                                     engine::Transform* parent = nullptr)
    {
        engine::GameObject* object = engine::GameObject::Create(name, parent);
        object->transform()->SetPosition(position);
        auto* camera = object->AddComponent<engine::VirtualCamera>();
        camera->SetPriority(priority);
        return camera;
    }

    engine::Vector3 MainPosition() const { return m_main->transform()->position(); }

    engine::World m_world;
    engine::GameObject* m_main = nullptr;
    engine::CameraBrain* m_brain = nullptr;
    FinishLog m_finished;
};

} // namespace cameratest
