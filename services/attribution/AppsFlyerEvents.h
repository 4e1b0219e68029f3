#pragma once

#include "engine/core/Delegate.h"

#include <map>
#include <string>

namespace VQAttribution {

// Attribution events as they are registered with the attribution SDK.
class AppsFlyerEvents
{
public:
    using Parameters = std::map<std::string, std::string>;

    AppsFlyerEvents() = delete;

    static inline engine::Delegate<const std::string&, const Parameters&> AppsFlyerRegisteredEvent;
    static void SendAppsFlyerRegisteredEvent(const std::string& eventName, const Parameters& parameters)
    {
        AppsFlyerRegisteredEvent.Invoke(eventName, parameters);
    }
};

} // namespace VQAttribution
