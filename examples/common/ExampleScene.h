#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <memory>
#include <string>

// The shapes the examples build their scenes from: primitives in flat colours that glow a little,
// so they read well in a small offscreen picture.
namespace example {

inline std::shared_ptr<engine::Material> Paint(const engine::Color& color)
{
    auto material = std::make_shared<engine::Material>("Paint");
    material->SetColor(color);
    material->SetEmissionColor(color * 0.4f);
    return material;
}

inline engine::GameObject* Shape(const std::string& name, engine::PrimitiveType type,
                                 const engine::Color& color, const engine::Vector3& scale)
{
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<engine::MeshFilter>()->SetPrimitive(type);
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Paint(color));
    return go;
}

} // namespace example
