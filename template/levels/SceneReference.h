#pragma once

#include "engine/content/ContentFwd.h"

#include <string>

namespace VQGameplay {

// A scene of a level list, by the name the scene loader knows it under.
struct SceneReference
{
    std::string m_name;

    const std::string& GetName() const { return m_name; }
    // A name that is neither missing nor empty.
    bool Exists() const { return !m_name.empty(); }

    static void Reflect(engine::TypeBuilder<SceneReference>& type);
};

} // namespace VQGameplay
