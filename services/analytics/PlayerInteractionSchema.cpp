/*
 * Builds the interaction event complete in its constructor: who was acted on, the action as text
 * and an integer. The audio manager, for one, sends its switches this way, with 1 for on and 0 for
 * off.
 */
#include "services/analytics/PlayerInteractionSchema.h"

#include <cstdint>

namespace VQAnalytics::Analytics {

PlayerInteractionSchema::PlayerInteractionSchema(std::string systemName, InteractionAction action, int value)
    : AnalyticsEvent(EVENT_NAME)
{
    SetParameter(KEY_SYSTEM_NAME, std::move(systemName));
    SetParameter(KEY_ACTION, ActionName(action));
    SetParameter(KEY_VALUE, static_cast<std::int32_t>(value));
}

// Returns string literals, so the pointer stays valid for the whole run and needs no freeing.
const char* PlayerInteractionSchema::ActionName(InteractionAction action)
{
    switch (action)
    {
    case InteractionAction::TOGGLED:
        return "TOGGLED";
    case InteractionAction::COLLECT:
        return "COLLECT";
    case InteractionAction::DOUBLE:
        return "DOUBLE";
    case InteractionAction::TRIPLE:
        return "TRIPLE";
    case InteractionAction::ACCEPT:
        return "ACCEPT";
    case InteractionAction::DECLINE:
        return "DECLINE";
    case InteractionAction::CORRECT:
        return "CORRECT";
    }
    return "";
}

} // namespace VQAnalytics::Analytics
