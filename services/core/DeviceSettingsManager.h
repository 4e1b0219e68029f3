#pragma once

namespace VQCore {

// Device settings and permissions. Stand-in: this build reads no device settings.
class DeviceSettingsManager
{
public:
    void Initialise() {}
};

} // namespace VQCore
