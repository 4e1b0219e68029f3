#pragma once

#include "services/network/ServerData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VQServer::Requests {

// The cross-promotion records the server sends, field names as in its JSON. They are outside
// input: a missing or null field (a null list of campaigns, stages or timers included) reads as its
// default or as empty, and a field of the wrong kind as its default.

struct XPromoCampaign
{
    std::string creativeID;
    std::string campaignID;
    std::string type;
    std::string clickUrl;
    std::string tenjinCampaignName;
    int impressionIndex = 0;
    float probability = 0.0f;
    float minLtv = 0.0f;
    float maxBid = 0.0f;
    float minBid = 0.0f;
};

struct XPromoCreative
{
    struct Timer
    {
        std::string key;
        int value = 0;
    };
    struct Stage
    {
        std::string url;
        std::string assetType;
        std::vector<Timer> timers;
    };

    std::string name;
    std::string adType;
    std::string targetGameID;
    std::string orientation;
    std::vector<Stage> stages;

    // Reads a creative; none with `error` set when the text is not a JSON object.
    static std::optional<XPromoCreative> FromJSON(std::string_view json, std::string* error = nullptr);
};

class XPromoStruct : public VQCore::Network::ServerData
{
public:
    float currentLtv = 0.0f;
    int maxImpressionsPerSession = 0;
    int cooldownCount = 0;
    int cooldownMs = 0;
    std::vector<XPromoCampaign> orderedCampaigns;
    std::vector<XPromoCampaign> weightedCampaigns;

    bool CreateFromJSON(std::string_view json, std::string* error = nullptr) override;
};

} // namespace VQServer::Requests
