/*
 * Registers the palette list and looks up a palette by level, wrapping the level into the list.
 */
#include "toolkit/models/SimplePaletteManager.h"

#include "engine/content/TypeRegistry.h"

namespace VQGameplay {

void SimplePaletteManager::Reflect(engine::TypeBuilder<SimplePaletteManager>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_palettes", &SimplePaletteManager::m_palettes);
}

std::shared_ptr<SimplePaletteAsset> SimplePaletteManager::GetPaletteForLevel(int levelIndex) const
{
    const int count = static_cast<int>(m_palettes.size());
    // An empty list would make the remainder below divide by zero.
    if (count == 0)
        return nullptr;
    // The remainder keeps the sign in C++: with 3 palettes, level -1 gives -1 + 3 = 2, and level 4
    // gives 1 + 3, reduced to 1.
    const int index = ((levelIndex % count) + count) % count;
    return m_palettes[static_cast<size_t>(index)];
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::SimplePaletteManager);
