#pragma once

#include "services/store/SaveValueCodec.h"

#include <vector>

namespace VQCore::SaveData {

// The record a stored dictionary is written as: two parallel lists {"key":[...], "value":[...]},
// kept as a string in its bucket.
template <class K, class V> struct TemplateDictionary
{
    static constexpr const char* FIELD_KEY = "key";
    static constexpr const char* FIELD_VALUE = "value";

    std::vector<K> key;
    std::vector<V> value;

    Utils::JsonValue ToJson() const
    {
        Utils::JsonValue::List keys;
        Utils::JsonValue::List values;
        for (const K& item : key)
        {
            keys.push_back(SaveValueCodec<K>::ToJson(item));
        }
        for (const V& item : value)
        {
            values.push_back(SaveValueCodec<V>::ToJson(item));
        }
        Utils::JsonValue::Table table;
        table.emplace(FIELD_KEY, Utils::JsonValue(std::move(keys)));
        table.emplace(FIELD_VALUE, Utils::JsonValue(std::move(values)));
        return Utils::JsonValue(std::move(table));
    }

    // Adds the pairs (key[i], value[i]) in order into map and stops at the first that is missing,
    // does not convert, or repeats a key; the pairs before it stay.
    template <class Map> static void AddPairs(const Utils::JsonValue& json, Map& map)
    {
        const auto* table = json.TryGet<Utils::JsonValue::Table>();
        if (table == nullptr)
        {
            return;
        }
        const auto keys = table->find(FIELD_KEY);
        const auto values = table->find(FIELD_VALUE);
        const auto* keyList = keys == table->end() ? nullptr : keys->second.TryGet<Utils::JsonValue::List>();
        const auto* valueList =
            values == table->end() ? nullptr : values->second.TryGet<Utils::JsonValue::List>();
        if (keyList == nullptr)
        {
            return;
        }
        for (size_t i = 0; i < keyList->size(); ++i)
        {
            K k{};
            V v{};
            if (valueList == nullptr || i >= valueList->size() ||
                !SaveValueCodec<K>::FromJson((*keyList)[i], k) ||
                !SaveValueCodec<V>::FromJson((*valueList)[i], v))
            {
                return;
            }
            if (!map.emplace(std::move(k), std::move(v)).second)
            {
                return;
            }
        }
    }
};

} // namespace VQCore::SaveData
