#pragma once

namespace VQCore {

// Local push notifications. Stand-in: desktop builds schedule none, so pause and resume have
// nothing to reschedule.
class LocalPushNotificationManager
{
public:
    void Initialise() {}
    void OnApplicationPause(bool paused) {}
};

} // namespace VQCore
