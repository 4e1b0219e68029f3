#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/content/ScriptableObject.h"

namespace VQGameplay {

// Base of a project's palettes; it has no fields of its own.
class SimplePaletteAsset : public engine::ScriptableObject
{
public:
    static void Reflect(engine::TypeBuilder<SimplePaletteAsset>& type);
};

} // namespace VQGameplay
