#pragma once

#include "services/analytics/AnalyticsEvent.h"

#include <string>

namespace VQAnalytics::Analytics {

// An open event with up to five typed parameters per type, stored under "generic_<type>_<index>"
// (SetIntParam(2, v) stores generic_int_2). Made with the current level and stage.
class GenericEvent : public AnalyticsEvent
{
public:
    static constexpr const char* KEY_LEVEL = "level";
    static constexpr const char* KEY_STAGE = "stage";
    static constexpr int MAX_PARAM_INDEX = 4;

    // Reads the level and stage from the progress store (0 without one).
    GenericEvent();

    // Also the join key while none is set.
    void SetEventName(std::string eventName);
    const std::string& joinKey() const { return m_joinKey; }

    // An index outside [0, MAX_PARAM_INDEX] is ignored.
    void SetIntParam(int index, int value);
    void SetFloatParam(int index, float value);
    void SetStringParam(int index, std::string value);
    void SetBoolParam(int index, bool value);

    // "generic_" + type name + "_" + index.
    static std::string ParamKey(const char* typeName, int index);

private:
    void SetParam(const char* typeName, int index, VQCore::Utils::JsonValue value);

    std::string m_joinKey;
};

} // namespace VQAnalytics::Analytics
