#pragma once

#include <string>
#include <vector>

namespace GameRequests {

// A level as a server-fed level source describes it. No local source produces one.
struct Level
{
    std::string category;
    std::string levelType;
    std::string clientID;
    std::vector<std::string> stageIDs;
};

} // namespace GameRequests
