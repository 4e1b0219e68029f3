#pragma once

#include "engine/content/ContentFwd.h"

#include <cstdint>

namespace VQGameplay {

// With isCapped alone the upgrade cannot be bought past maxLevel; with cappedInternal as well it
// can, but its value stops growing at maxLevel.
struct UpgradeLevelCap
{
    bool isCapped = false;
    bool cappedInternal = false;
    std::int32_t maxLevel = 0;

    static void Reflect(engine::TypeBuilder<UpgradeLevelCap>& type);
};

} // namespace VQGameplay
