#pragma once

#include "services/store/SaveValueCodec.h"

#include <vector>

namespace VQCore::SaveData {

// The record a stored list is written as: {"savedList":[...]}, kept as a string in its bucket.
template <class T> struct ListSaveHolder
{
    static constexpr const char* FIELD_SAVED_LIST = "savedList";

    std::vector<T> savedList;

    Utils::JsonValue ToJson() const
    {
        Utils::JsonValue::List items;
        items.reserve(savedList.size());
        for (const T& item : savedList)
        {
            items.push_back(SaveValueCodec<T>::ToJson(item));
        }
        Utils::JsonValue::Table table;
        table.emplace(FIELD_SAVED_LIST, Utils::JsonValue(std::move(items)));
        return Utils::JsonValue(std::move(table));
    }

    // false when the text is not such a record or an element does not convert; a record without
    // "savedList" is an empty list.
    static bool FromJson(const Utils::JsonValue& json, ListSaveHolder& out)
    {
        const auto* table = json.TryGet<Utils::JsonValue::Table>();
        if (table == nullptr)
        {
            return false;
        }
        out.savedList.clear();
        const auto member = table->find(FIELD_SAVED_LIST);
        if (member == table->end() || member->second.IsNull())
        {
            return true;
        }
        const auto* items = member->second.TryGet<Utils::JsonValue::List>();
        if (items == nullptr)
        {
            return false;
        }
        out.savedList.reserve(items->size());
        for (const Utils::JsonValue& item : *items)
        {
            T element{};
            if (!SaveValueCodec<T>::FromJson(item, element))
            {
                return false;
            }
            out.savedList.push_back(std::move(element));
        }
        return true;
    }
};

} // namespace VQCore::SaveData
