/*
 * Starts location data in two steps, each of which logs its reason and returns false when it can't
 * go on.
 */
#include "services/location/HuqManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace VQCore::Native::Huq {

bool HuqManager::InitializeHuqSystem()
{
    if (engine::Settings::Get(HUQ_API_KEY_SETTING).empty())
    {
        engine::Log::Info(std::string("location data: no API key is set (") + HUQ_API_KEY_SETTING + ")");
        return false;
    }
    // The wrapper gets no native side, so Initialize returns false even when a key is set.
    m_wrapper = std::make_unique<VQHuqNativeWrapper>(nullptr);
    if (!m_wrapper->Initialize())
    {
        engine::Log::Info("location data: not available on this platform");
        return false;
    }
    return true;
}

} // namespace VQCore::Native::Huq
