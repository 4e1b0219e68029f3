/*
 * Stores each event locally first, then posts the waiting ones as a single form-encoded request. A
 * flush is started by enough new events or by a session flush. The request's id marks the items it
 * carries: success removes them, while failure returns them to waiting for a later flush.
 */
#include "services/analytics/FirehoseProvider.h"

#include "engine/core/Log.h"
#include "engine/platform/Http.h"
#include "engine/platform/Settings.h"
#include "services/store/JsonSerializer.h"

namespace VQAnalytics {

FirehoseProvider::FirehoseProvider()
{
    // Events left from an earlier run wait here and go out with the first successful flush.
    m_localStorage.Load();
}

FirehoseProvider::~FirehoseProvider() = default;

std::string FirehoseProvider::EndpointUrl()
{
    std::string host = engine::Settings::Get(ENDPOINT_SETTING);
    // Trailing slashes go before the path is added; a setting made up only of slashes ends up
    // empty and counts as unset.
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    if (host.empty())
        return {};
    const std::string base = host.find("://") != std::string::npos ? host : "https://" + host;
    return base + ENDPOINT_PATH;
}

void FirehoseProvider::OnEventDelivered(const Analytics::AnalyticsEvent::Table& table)
{
    std::string json;
    std::string error;
    if (!VQCore::Utils::JsonSerializer::SerializeTableTo(table, json, &error))
    {
        engine::Log::Warning("analytics: cannot encode an event: " + error);
        return;
    }
    m_localStorage.Add(std::move(json));
    // While suspended, events are stored but not counted, so they don't trigger a flush.
    if (!m_suspendHasBegun && ++m_pendingSinceFlush >= PROTO_MAX_CACHE_ENTRY_COUNT)
        Flush();
}

void FirehoseProvider::SetSuspended(bool suspended)
{
    m_suspendHasBegun = suspended;
}

void FirehoseProvider::FlushSession()
{
    // Unlike the automatic flush, this one also sends during a suspension.
    Flush();
}

void FirehoseProvider::Flush()
{
    // Reset even when nothing can be sent, so without an endpoint the next automatic attempt waits
    // for another full batch instead of repeating on every event.
    m_pendingSinceFlush = 0;
    if (!m_localStorage.HasWaiting())
        return;
    const std::string url = EndpointUrl();
    engine::World* world = engine::World::TryCurrent();
    if (url.empty() || world == nullptr)
    {
        if (url.empty() && !m_reportedNoEndpoint)
        {
            engine::Log::Info(std::string("analytics: no endpoint is set (") + ENDPOINT_SETTING +
                              "); events wait in the local store");
            m_reportedNoEndpoint = true;
        }
        return;
    }
    engine::HttpRequest request;
    request.url = url;
    request.headers.emplace_back("Content-Type", CONTENT_TYPE);
    request.timeoutSeconds = TIMEOUT_SECONDS;
    request.body = engine::Http::FormEncode(m_localStorage.WaitingText());
    // Callbacks run in a later frame, after Send has returned the flight's id.
    auto flight = std::make_shared<std::uint64_t>(0);
    std::weak_ptr<int> alive = m_alive;
    std::string error;
    const std::uint64_t id = world->System<engine::Http>().Send(
        std::move(request),
        [this, alive, flight](const engine::HttpResponse& response) {
            // The response may outlive the provider, so this must come before `this` is used.
            if (alive.expired())
                return;
            --m_postsInFlight;
            if (response.ok)
            {
                m_localStorage.CompleteFlight(*flight);
                return;
            }
            m_localStorage.FailFlight(*flight);
            engine::Log::Warning("analytics: delivery failed (" + response.error + "); " +
                                 std::to_string(m_localStorage.items().size()) +
                                 " events wait for the next delivery");
        },
        &error);
    // No items have been marked yet, so a refused request leaves them waiting.
    if (id == 0)
    {
        engine::Log::Warning("analytics: cannot post events: " + error);
        return;
    }
    *flight = id;
    ++m_postsInFlight;
    // Marks the same items whose text was put in the body, as none are added in between. Later
    // events stay at flight 0 and travel in another request.
    m_localStorage.StartFlight(id);
}

} // namespace VQAnalytics
