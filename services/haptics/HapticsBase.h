#pragma once

#include <memory>

namespace VQHaptics::Haptics {

// The device side of haptics.
class HapticsBase
{
public:
    virtual ~HapticsBase() = default;
    virtual bool IsSupported() = 0;
    // One pulse; `type` is a HapticsManager::HapticType.
    virtual void Trigger(int type) = 0;

    // The device layer of the platform this build runs on.
    static std::unique_ptr<HapticsBase> CreateForPlatform();
};

} // namespace VQHaptics::Haptics
