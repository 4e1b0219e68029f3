#pragma once

#include "services/store/JsonValue.h"

#include <cstdint>
#include <limits>
#include <string>

namespace VQCore::SaveData {

// How one element of a stored list or dictionary becomes a JSON value and back. Given for the
// plain kinds; a record type adds its own SaveValueCodec<Record> (a table of its fields by name).
template <class T> struct SaveValueCodec;

template <> struct SaveValueCodec<std::int32_t>
{
    static Utils::JsonValue ToJson(std::int32_t value) { return Utils::JsonValue(value); }
    static bool FromJson(const Utils::JsonValue& json, std::int32_t& out)
    {
        if (const auto* value = json.TryGet<std::int32_t>())
        {
            out = *value;
            return true;
        }
        return false;
    }
};

template <> struct SaveValueCodec<std::int64_t>
{
    static Utils::JsonValue ToJson(std::int64_t value) { return Utils::JsonValue(value); }
    static bool FromJson(const Utils::JsonValue& json, std::int64_t& out)
    {
        if (const auto* small = json.TryGet<std::int32_t>())
        {
            out = *small;
            return true;
        }
        if (const auto* value = json.TryGet<std::int64_t>())
        {
            out = *value;
            return true;
        }
        return false;
    }
};

template <> struct SaveValueCodec<float>
{
    static Utils::JsonValue ToJson(float value) { return Utils::JsonValue(value); }
    static bool FromJson(const Utils::JsonValue& json, float& out) { return json.ToFloat(out); }
};

template <> struct SaveValueCodec<bool>
{
    static Utils::JsonValue ToJson(bool value) { return Utils::JsonValue(value); }
    static bool FromJson(const Utils::JsonValue& json, bool& out)
    {
        if (const auto* value = json.TryGet<bool>())
        {
            out = *value;
            return true;
        }
        return false;
    }
};

template <> struct SaveValueCodec<std::string>
{
    static Utils::JsonValue ToJson(const std::string& value) { return Utils::JsonValue(value); }
    static bool FromJson(const Utils::JsonValue& json, std::string& out)
    {
        if (const auto* value = json.TryGet<std::string>())
        {
            out = *value;
            return true;
        }
        return false;
    }
};

} // namespace VQCore::SaveData
