#pragma once

#include "engine/content/ContentFwd.h"
#include "services/MonoSingleton.h"

namespace VQGameplayDeprecated {

// The older level-chunk system's scene manager; it holds nothing and its
// initialisation is empty.
class ScenarioManager : public MonoSingleton<ScenarioManager>
{
public:
    static void Reflect(engine::TypeBuilder<ScenarioManager>& type);
};

} // namespace VQGameplayDeprecated
