#pragma once

#include "services/analytics/AnalyticsEvent.h"

#include <string>

namespace VQAnalytics::Analytics {

// An open event that game code names and fills: it starts with the current level and stage and
// takes up to five typed parameters by index 0 to 4, stored under "generic_<type>_<index>"
// (SetIntParam(2, v) stores under "generic_int_2"). An index outside 0..4 is ignored.
class GenericEvent : public AnalyticsEvent
{
public:
    static constexpr int MAX_PARAM_INDEX = 4;
    static constexpr const char* KEY_LEVEL = "level";
    static constexpr const char* KEY_STAGE = "stage";

    GenericEvent();

    // Sets the name; the first name also becomes the join key.
    void SetEventName(std::string eventName);
    const std::string& GetJoinKey() const { return m_joinKey; }

    void SetIntParam(int index, int value);
    void SetFloatParam(int index, float value);
    void SetStringParam(int index, std::string value);
    void SetBoolParam(int index, bool value);

    // The key of parameter `index` of the type named `typeName` ("int", "float", "string", "bool").
    static std::string ParamKey(const char* typeName, int index);

private:
    void SetParam(const char* typeName, int index, VQCore::Utils::JsonValue value);

    std::string m_joinKey;
};

} // namespace VQAnalytics::Analytics
