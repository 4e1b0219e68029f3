/*
 * Sends POST requests through the engine's HTTP system and turns each answer into a typed record.
 * PostRequest hands the response type to a callback, which runs ParseData and raises one of the
 * two delegates. Failures before, during and after sending all end in RaiseError, so listeners
 * have one place to watch.
 */
#include "services/network/HTTPRequester.h"

#include "engine/core/Log.h"
#include "engine/platform/Http.h"

#include <nlohmann/json.hpp>

namespace VQCore::Network {

void HTTPRequester::RaiseError(const std::string& error)
{
    engine::Log::Warning("Error While Sending: " + error);
    HTTPErrorReceived.Invoke(error);
}

std::unique_ptr<ServerData> HTTPRequester::ParseData(std::string_view json, const ResponseType& type,
                                                     std::string* error)
{
    // An empty std::function would throw when called, so it is tested first; a factory that
    // returns null ends in the same error.
    std::unique_ptr<ServerData> record = type ? type() : nullptr;
    if (record == nullptr)
    {
        if (error != nullptr)
            *error = "no response type";
        return nullptr;
    }
    // CreateFromJSON expects text already known to be JSON, so this check has to precede it.
    if (!nlohmann::json::accept(json))
    {
        if (error != nullptr)
            *error = "the response is not JSON";
        return nullptr;
    }
    std::string why;
    if (!record->CreateFromJSON(json, &why))
    {
        if (error != nullptr)
            *error = "the response is not the expected record: " + why;
        return nullptr;
    }
    return record;
}

void HTTPRequester::PostRequest(const std::string& url, ResponseType type)
{
    engine::World* world = engine::World::TryCurrent();
    if (world == nullptr)
    {
        RaiseError("no world to send from");
        return;
    }
    engine::HttpRequest request;
    request.url = url;
    request.headers.emplace_back("Content-Type", "application/json");
    request.maxResponseBytes = MAX_RESPONSE_BYTES;
    request.timeoutSeconds = TIMEOUT_SECONDS;
    std::string error;
    const auto id = world->System<engine::Http>().Send(
        std::move(request),
        [type = std::move(type)](const engine::HttpResponse& response) {
            if (!response.ok)
            {
                RaiseError(response.error);
                return;
            }
            std::string parseError;
            std::unique_ptr<ServerData> record = ParseData(response.body, type, &parseError);
            if (record == nullptr)
            {
                RaiseError(parseError);
                return;
            }
            // The record is destroyed when this callback returns, so listeners must copy what they
            // want to keep.
            HTTPResponseReceived.Invoke(*record);
        },
        &error);
    // An id of 0 means the request was refused, and the error is raised before PostRequest
    // returns.
    if (id == 0)
        RaiseError(error);
}

} // namespace VQCore::Network
