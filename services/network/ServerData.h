#pragma once

#include <string>
#include <string_view>

namespace VQCore::Network {

// Base of the records a server answers with. A record reads itself from the response's JSON.
class ServerData
{
public:
    virtual ~ServerData() = default;
    // Fills the record from `json` (already checked to be JSON); false with `error` when the
    // text is not a record of this type.
    virtual bool CreateFromJSON(std::string_view json, std::string* error = nullptr) = 0;
};

} // namespace VQCore::Network
