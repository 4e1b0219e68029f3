#pragma once

#include "engine/core/Delegate.h"

namespace engine {
class Component;
}

namespace VQCore::Events {

// Notifications of the service layer. A send without subscribers does nothing; subscribers that
// (un)subscribe during a send change the next send only.
class CoreEvents
{
public:
    CoreEvents() = delete;

    // A play was recorded by the use statistics.
    static inline engine::Delegate<> newPlayRecorded;
    // Around the store's save on pause (true) and resume (false): high-priority listeners run
    // before the save, so what they write is saved; low-priority ones run after it.
    static inline engine::Delegate<bool> highPriorityOnApplicationPause;
    static inline engine::Delegate<bool> lowPriorityOnApplicationPause;
    // The same around the store's save on quit.
    static inline engine::Delegate<> highPriorityOnApplicationQuit;
    static inline engine::Delegate<> lowPriorityOnApplicationQuit;
    // A pop-up opened, or was destroyed (the pop-up's component).
    static inline engine::Delegate<engine::Component*> PopupShown;
    static inline engine::Delegate<engine::Component*> PopupClosed;
    // The system back button.
    static inline engine::Delegate<> SystemBackPressed;

    static void SendNewPlayRecorded() { newPlayRecorded.Invoke(); }
    static void SendHighPriorityOnApplicationPause(bool pause)
    {
        highPriorityOnApplicationPause.Invoke(pause);
    }
    static void SendLowPriorityOnApplicationPause(bool pause) { lowPriorityOnApplicationPause.Invoke(pause); }
    static void SendHighPriorityOnApplicationQuit() { highPriorityOnApplicationQuit.Invoke(); }
    static void SendLowPriorityOnApplicationQuit() { lowPriorityOnApplicationQuit.Invoke(); }
    static void SendPopupShown(engine::Component* popup) { PopupShown.Invoke(popup); }
    static void SendPopupClosed(engine::Component* popup) { PopupClosed.Invoke(popup); }
    static void SendSystemBackPressed() { SystemBackPressed.Invoke(); }
};

} // namespace VQCore::Events
