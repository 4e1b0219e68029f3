#pragma once

#include "services/location/VQHuqNativeWrapper.h"

#include <memory>
#include <string>

namespace VQCore::Native::Huq {

// Starts the location-data SDK. Its API key is the setting "huq_api_key" (never compiled in,
// never logged). The start-up component makes the manager but does not start recording, and this
// platform has no native side, so InitializeHuqSystem only reports that.
class HuqManager
{
public:
    static constexpr const char* HUQ_API_KEY_SETTING = "huq_api_key";

    // False when recording did not start (no key set, or no native side on this platform).
    bool InitializeHuqSystem();
    void HandleGameSettingsUpdated() {}

private:
    std::unique_ptr<VQHuqNativeWrapper> m_wrapper;
};

} // namespace VQCore::Native::Huq
