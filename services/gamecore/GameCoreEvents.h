#pragma once

#include "engine/core/Delegate.h"

namespace VQGameCore::Events {

// Stage and level notifications of the progress store. A send without subscribers does nothing.
class GameCoreEvents
{
public:
    GameCoreEvents() = delete;

    static inline engine::Delegate<> GameStageStarted;
    // Raised after the level number has advanced, so listeners see the new level.
    static inline engine::Delegate<> LevelCompleted;

    static void SendGameStageStartedEvent() { GameStageStarted.Invoke(); }
    static void SendLevelCompletedEvent() { LevelCompleted.Invoke(); }
};

} // namespace VQGameCore::Events
