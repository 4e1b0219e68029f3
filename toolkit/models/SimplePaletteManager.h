#pragma once

#include "engine/content/ContentFwd.h"
#include "services/MonoSingleton.h"
#include "toolkit/models/SimplePaletteAsset.h"

#include <memory>
#include <vector>

namespace VQGameplay {

// Picks a palette for a level, cycling through the list.
class SimplePaletteManager : public MonoSingleton<SimplePaletteManager>
{
public:
    static void Reflect(engine::TypeBuilder<SimplePaletteManager>& type);

    // The palette at levelIndex modulo the count (negative levels count back
    // from the end); null for an empty list.
    virtual std::shared_ptr<SimplePaletteAsset> GetPaletteForLevel(int levelIndex) const;

    void SetPalettes(std::vector<std::shared_ptr<SimplePaletteAsset>> palettes)
    {
        m_palettes = std::move(palettes);
    }

private:
    std::vector<std::shared_ptr<SimplePaletteAsset>> m_palettes;
};

} // namespace VQGameplay
