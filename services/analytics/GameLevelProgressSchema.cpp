/*
 * Builds the level progress event in one step: the constructor names it and stores the level, the
 * stage and the state as text, so a new object is already filled.
 */
#include "services/analytics/GameLevelProgressSchema.h"

#include <cstdint>

namespace VQAnalytics::Analytics {

GameLevelProgressSchema::GameLevelProgressSchema(int level, int stage, ProgressState state)
    : AnalyticsEvent(EVENT_NAME)
{
    SetParameter(KEY_LEVEL, static_cast<std::int32_t>(level));
    SetParameter(KEY_STAGE, static_cast<std::int32_t>(stage));
    SetParameter(KEY_STATE, StateName(state));
}

const char* GameLevelProgressSchema::StateName(ProgressState state)
{
    switch (state)
    {
    case ProgressState::START:
        return "start";
    case ProgressState::COMPLETE:
        return "complete";
    case ProgressState::FAIL:
        return "fail";
    }
    // A value cast from outside the enum ends here and is written as empty text.
    return "";
}

} // namespace VQAnalytics::Analytics
