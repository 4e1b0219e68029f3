/*
 * Fills an event whose parameters game code chooses. The four typed setters all pass through
 * SetParam, which checks the index and builds the key, while the level and stage are read once, at
 * construction.
 */
#include "services/analytics/GenericEvent.h"

#include "services/facade/Tarvo.h"

#include <cstdint>

namespace VQAnalytics::Analytics {

GenericEvent::GenericEvent()
{
    SetParameter(KEY_LEVEL, static_cast<std::int32_t>(Tarvo::CurrentLevel()));
    SetParameter(KEY_STAGE, static_cast<std::int32_t>(Tarvo::CurrentStage()));
}

void GenericEvent::SetEventName(std::string eventName)
{
    // An empty join key takes the name, so renaming from "a" to "b" leaves the key at "a". The
    // copy must come before the move below, which gives the text away.
    if (m_joinKey.empty())
        m_joinKey = eventName;
    AnalyticsEvent::SetEventName(std::move(eventName));
}

std::string GenericEvent::ParamKey(const char* typeName, int index)
{
    return std::string("generic_") + typeName + "_" + std::to_string(index);
}

void GenericEvent::SetParam(const char* typeName, int index, VQCore::Utils::JsonValue value)
{
    if (index < 0 || index > MAX_PARAM_INDEX)
        return;
    SetParameter(ParamKey(typeName, index), std::move(value));
}

void GenericEvent::SetIntParam(int index, int value)
{
    SetParam("int", index, static_cast<std::int32_t>(value));
}

void GenericEvent::SetFloatParam(int index, float value)
{
    SetParam("float", index, value);
}

void GenericEvent::SetStringParam(int index, std::string value)
{
    SetParam("string", index, std::move(value));
}

void GenericEvent::SetBoolParam(int index, bool value)
{
    SetParam("bool", index, value);
}

} // namespace VQAnalytics::Analytics
