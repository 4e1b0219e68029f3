/*
 * Lets callers use the crash and analytics calls unchanged while they have no effect. The hooks
 * ignore their arguments and leave the static state below alone, so those values change only when
 * other code assigns them.
 */
#pragma once

#include <exception>
#include <string>

namespace VQCore::Firebase {

// Hooks of the crash and analytics SDK, which this platform does not have: every call does nothing.
class FirebaseManager
{
public:
    static constexpr const char* CURRENT_AD_TYPE = "current_ad_type";
    static constexpr const char* TIME_SINCE_STARTUP = "time_since_start_up";
    static constexpr const char* APP_IN_BACKGROUND = "app_in_background";
    static constexpr const char* WATERFALL_STATUS = "waterfall_status";
    static constexpr const char* APP_SESSION_ID = "app_session_id";
    static constexpr const char* GAME_SESSION_ID = "game_session_id";
    static constexpr const char* DEVICE_ID = "device_id";
    static constexpr const char* LEVEL = "level";
    static constexpr const char* STAGE = "stage";

    // Everything is static, so no instance can be made.
    FirebaseManager() = delete;

    static void Init(const std::string& playerId) {}
    static void LogMessage(const std::string& message) {}
    static void LogException(const std::exception& exception) {}
    static void OnApplicationPause(bool paused) {}

    static inline std::string s_currentAdType = "None";
    // OnApplicationPause doesn't update this, and Init likewise leaves s_isInitialised false.
    static inline bool s_isApplicationPaused = false;
    static inline bool s_isInitialised = false;
};

} // namespace VQCore::Firebase
