#pragma once

#include "services/analytics/AnalyticsEvent.h"

#include <string>

namespace VQAnalytics::Analytics {

// Closed event: the player changed something (a setting toggled, a reward collected...). The
// action is written as its name ("TOGGLED").
class PlayerInteractionSchema : public AnalyticsEvent
{
public:
    enum class InteractionAction
    {
        TOGGLED = 0,
        COLLECT = 1,
        DOUBLE = 2,
        TRIPLE = 3,
        ACCEPT = 4,
        DECLINE = 5,
        CORRECT = 6,
    };

    static constexpr const char* EVENT_NAME = "player_interaction";
    static constexpr const char* KEY_SYSTEM_NAME = "system_name";
    static constexpr const char* KEY_ACTION = "action";
    static constexpr const char* KEY_VALUE = "value";

    PlayerInteractionSchema(std::string systemName, InteractionAction action, int value);

    static const char* ActionName(InteractionAction action);
};

} // namespace VQAnalytics::Analytics
