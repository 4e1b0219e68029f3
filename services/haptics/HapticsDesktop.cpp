/*
 * Supplies the desktop device layer through HapticsBase::CreateForPlatform, so a platform's build
 * needs exactly one definition of that function.
 */
#include "services/haptics/HapticsDesktop.h"

#include "engine/core/Log.h"

#include <string>

namespace VQHaptics::Haptics {

void HapticsDesktop::Trigger(int type)
{
    engine::Log::Info("haptics: pulse " + std::to_string(type) + " (no device)");
}

std::unique_ptr<HapticsBase> HapticsBase::CreateForPlatform()
{
    return std::make_unique<HapticsDesktop>();
}

} // namespace VQHaptics::Haptics
