#pragma once

#include "engine/core/Delegate.h"
#include "services/network/ServerData.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace VQCore::Network {

// JSON requests to a server: a POST with "Content-Type: application/json" and no body, whose
// answer is parsed into a record of the type given with that request (each request keeps its
// own type, so requests may overlap). Answers arrive on the main thread in a later frame:
// HTTPResponseReceived with the record, or HTTPErrorReceived with the reason (a network error, a
// timeout, a status other than 2xx, an answer larger than MAX_RESPONSE_BYTES, or text that is not
// a record of the type), which is also logged after "Error While Sending: ".
class HTTPRequester
{
public:
    // Makes an empty record of the expected response type.
    using ResponseType = std::function<std::unique_ptr<ServerData>()>;

    static constexpr size_t MAX_RESPONSE_BYTES = 1024 * 1024;
    static constexpr float TIMEOUT_SECONDS = 10.0f;

    HTTPRequester() = delete;

    static inline engine::Delegate<const ServerData&> HTTPResponseReceived;
    static inline engine::Delegate<const std::string&> HTTPErrorReceived;

    static void GetData(const std::string& url, ResponseType type) { PostRequest(url, std::move(type)); }
    static void HTTPRequest(const std::string& url, ResponseType type) { PostRequest(url, std::move(type)); }
    // Without a world, or for a URL the HTTP layer refuses, the error is raised at once.
    static void PostRequest(const std::string& url, ResponseType type);
    // The record `json` describes, or null with `error` set.
    static std::unique_ptr<ServerData> ParseData(std::string_view json, const ResponseType& type,
                                                 std::string* error = nullptr);

    template <class T> static ResponseType Type()
    {
        return [] { return std::make_unique<T>(); };
    }

private:
    static void RaiseError(const std::string& error);
};

} // namespace VQCore::Network
