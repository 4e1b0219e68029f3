#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/platform/JsonUtility.h"
#include "services/store/JsonSerializer.h"
#include "services/store/JsonValue.h"

#include <cstdint>
#include <limits>
#include <string>

namespace VQCore::SaveData {

// How one element of a stored list or dictionary becomes a JSON value and back. Given for the
// plain kinds and for every registered record type (below).
template <class T> struct SaveValueCodec;

// A registered record (ENGINE_REGISTER_RECORD) is the table of the engine's record serializer:
// its fields by name, base fields first; unknown members are ignored and missing ones keep the
// record's defaults. Doubles are kept as the store's 32-bit floats.
template <class T>
requires engine::detail::Reflectable<T>
struct SaveValueCodec<T>
{
    static Utils::JsonValue ToJson(const T& record)
    {
        std::string error;
        const std::optional<std::string> text = engine::JsonUtility::ToJson(record, false, &error);
        std::optional<Utils::JsonValue> json =
            text ? Utils::JsonSerializer::Deserialize(*text, &error) : std::nullopt;
        // A record that has no JSON text (a NaN field) becomes a value the store refuses to write,
        // so the list is not stored and the previous one stays.
        return json ? std::move(*json) : Utils::JsonValue(std::numeric_limits<float>::quiet_NaN());
    }
    static bool FromJson(const Utils::JsonValue& json, T& out)
    {
        const std::optional<std::string> text = Utils::JsonSerializer::Serialize(json);
        return text && engine::JsonUtility::FromJsonOverwrite(*text, out);
    }
};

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
