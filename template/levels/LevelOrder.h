#pragma once

#include <string>
#include <vector>

namespace GameRequests {

// The server's order of levels, by client id. No local source produces one.
struct LevelOrder
{
    std::vector<std::string> orderedLevelIDs;
};

} // namespace GameRequests
