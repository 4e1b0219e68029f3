/*
 * Gives render tests a world on a fixed-size screen, a factory for tagged cameras and a comparison
 * for projected points. A test builds a RenderWorld first, then adds cameras through MakeCamera.
 */
#pragma once

#include "support/ScreenSize.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/math/MathTestHelpers.h"
#include "engine/render/Camera.h"

#include <string>

namespace rendertest {

constexpr float DT = 1.0f / 60.0f;

using ::ScreenSize;

// A world on a 1600 x 900 screen.
struct RenderWorld
{
    engine::World world;
    // Declared after the world, so it is constructed after it and destroyed before it.
    ScreenSize screen{1600, 900};

    engine::Camera* MakeCamera(const std::string& name, const engine::Vector3& position,
                               const engine::Vector3& euler = {}, const std::string& tag = "MainCamera")
    {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetTag(tag);
        go->transform()->SetPositionAndRotation(position, engine::Quaternion::Euler(euler));
        return go->AddComponent<engine::Camera>();
    }
};

// Compares squared distance with squared tolerance, which avoids a square root. The z of the
// actual point plays no part in the verdict and is only printed on failure.
inline ::testing::AssertionResult Near2(const engine::Vector2& expected, const engine::Vector3& actual,
                                        float tolerance)
{
    const float dx = expected.x - actual.x;
    const float dy = expected.y - actual.y;
    if (dx * dx + dy * dy <= tolerance * tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected (" << expected.x << ", " << expected.y << "), got ("
                                         << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

} // namespace rendertest
