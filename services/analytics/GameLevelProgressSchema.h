#pragma once

#include "services/analytics/AnalyticsEvent.h"

namespace VQAnalytics::Analytics {

// Closed event sent when a stage starts, is completed or fails.
class GameLevelProgressSchema : public AnalyticsEvent
{
public:
    enum class ProgressState
    {
        START = 0,
        COMPLETE = 1,
        FAIL = 2,
    };

    static constexpr const char* EVENT_NAME = "game_level_progress";
    static constexpr const char* KEY_LEVEL = "level";
    static constexpr const char* KEY_STAGE = "stage";
    static constexpr const char* KEY_STATE = "state";

    GameLevelProgressSchema(int level, int stage, ProgressState state);

    // The state as written: its name in lower case ("start", "complete", "fail").
    static const char* StateName(ProgressState state);
};

} // namespace VQAnalytics::Analytics
