/*
 * Reads cross-promotion JSON into plain structs through nlohmann::json. FromJSON and
 * CreateFromJSON first pass the text through ParseObject, the one step that can reject it. After
 * that, Text, Integer, Number and List fetch the fields and put a default in place of a missing or
 * mistyped one. Nested lists are read by giving List a reader for a single element.
 */
#include "services/xpromo/XPromoRecords.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace VQServer::Requests {

namespace {

using Json = nlohmann::json;

// Lists longer than this are cut: a server answer is outside input.
constexpr size_t MAX_LIST = 1000;

// The kind is checked before get, which throws on a JSON value of another type.
std::string Text(const Json& object, const char* key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Reads through double, so 7.9 becomes 7, while 3000000000 becomes 0 and is not clamped. The range
// test must precede the cast, because converting an out-of-range double to int is undefined.
int Integer(const Json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number())
        return 0;
    const double value = it->get<double>();
    if (!std::isfinite(value) || value > std::numeric_limits<int>::max() ||
        value < std::numeric_limits<int>::min())
        return 0;
    return static_cast<int>(value);
}

float Number(const Json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number())
        return 0.0f;
    const double value = it->get<double>();
    // A double such as 1e39 is finite but too large for a float, so it becomes 0 and not infinity.
    return std::isfinite(value) && std::abs(value) <= std::numeric_limits<float>::max()
               ? static_cast<float>(value)
               : 0.0f;
}

// The objects of a list member; nothing for a missing, null or non-list member.
template <class T, class Read> std::vector<T> List(const Json& object, const char* key, Read read)
{
    std::vector<T> items;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_array())
        return items;
    for (const Json& element : *it)
    {
        // Counts the items kept, not the elements seen. Elements that are not objects are skipped
        // without using up the limit: [1, {}, null] gives one item.
        if (items.size() >= MAX_LIST)
            break;
        if (element.is_object())
            items.push_back(read(element));
    }
    return items;
}

XPromoCampaign ReadCampaign(const Json& o)
{
    XPromoCampaign campaign;
    campaign.creativeID = Text(o, "creativeID");
    campaign.campaignID = Text(o, "campaignID");
    campaign.type = Text(o, "type");
    campaign.clickUrl = Text(o, "clickUrl");
    campaign.tenjinCampaignName = Text(o, "tenjinCampaignName");
    campaign.impressionIndex = Integer(o, "impressionIndex");
    campaign.probability = Number(o, "probability");
    campaign.minLtv = Number(o, "minLtv");
    campaign.maxBid = Number(o, "maxBid");
    campaign.minBid = Number(o, "minBid");
    return campaign;
}

XPromoCreative::Stage ReadStage(const Json& o)
{
    XPromoCreative::Stage stage;
    stage.url = Text(o, "url");
    stage.assetType = Text(o, "assetType");
    stage.timers = List<XPromoCreative::Timer>(o, "timers", [](const Json& t) {
        // Filled by position, so Timer must keep key before value.
        return XPromoCreative::Timer{Text(t, "key"), Integer(t, "value")};
    });
    return stage;
}

bool ParseObject(std::string_view json, Json& out, std::string* error)
{
    // The false turns exceptions off: malformed text comes back as a discarded value. Valid JSON
    // of another kind, such as [1], is refused by the object test.
    out = Json::parse(json, nullptr, false);
    if (out.is_discarded() || !out.is_object())
    {
        if (error != nullptr)
            *error = "not a JSON object";
        return false;
    }
    return true;
}

} // namespace

std::optional<XPromoCreative> XPromoCreative::FromJSON(std::string_view json, std::string* error)
{
    Json o;
    if (!ParseObject(json, o, error))
        return std::nullopt;
    XPromoCreative creative;
    creative.name = Text(o, "name");
    creative.adType = Text(o, "adType");
    creative.targetGameID = Text(o, "targetGameID");
    creative.orientation = Text(o, "orientation");
    creative.stages = List<Stage>(o, "stages", ReadStage);
    return creative;
}

// A rejected text returns before a field is written, so earlier values stay. An accepted one
// overwrites all six fields, and those absent from it become 0 or empty.
bool XPromoStruct::CreateFromJSON(std::string_view json, std::string* error)
{
    Json o;
    if (!ParseObject(json, o, error))
        return false;
    currentLtv = Number(o, "currentLtv");
    maxImpressionsPerSession = Integer(o, "maxImpressionsPerSession");
    cooldownCount = Integer(o, "cooldownCount");
    cooldownMs = Integer(o, "cooldownMs");
    orderedCampaigns = List<XPromoCampaign>(o, "orderedCampaigns", ReadCampaign);
    weightedCampaigns = List<XPromoCampaign>(o, "weightedCampaigns", ReadCampaign);
    return true;
}

} // namespace VQServer::Requests
