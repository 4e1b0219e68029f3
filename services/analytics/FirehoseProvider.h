#pragma once

#include "services/analytics/AnalyticsLocalStorage.h"
#include "services/analytics/IAnalyticsProvider.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VQAnalytics {

// Delivers events to the prototype event-collection endpoint: each event's table is encoded as
// JSON (the store's codec) and kept in the local event store; unless a suspension has begun, every
// waiting event is posted at once, the texts back to back in one form-encoded body. Events leave
// the store only when the endpoint answered with a 2xx status; a network error, a timeout or any
// other status leaves them waiting, and they go with the next delivery (the next event or
// session flush). With no endpoint configured nothing is posted and events wait.
//
// The endpoint is https://<host>/tarvo-prototype-events, the host from the setting
// "analytics_endpoint_host" (a value with a scheme, "http://127.0.0.1:8080", is used as the base
// as it stands: the HTTP layer allows plain HTTP to loopback only). Never logged.
class FirehoseProvider : public IAnalyticsProvider
{
public:
    static constexpr const char* CACHE_KEY = "FirehoseAnalyticsProviderCache";
    static constexpr int PROTO_MAX_CACHE_ENTRY_COUNT = 1;
    static constexpr const char* ENDPOINT_SETTING = "analytics_endpoint_host";
    static constexpr const char* ENDPOINT_PATH = "/tarvo-prototype-events";
    static constexpr const char* CONTENT_TYPE = "application/x-www-form-urlencoded";
    static constexpr float TIMEOUT_SECONDS = 10.0f;

    // Reads the waiting events of earlier runs from the store.
    FirehoseProvider();
    ~FirehoseProvider() override;

    void OnEventDelivered(const Analytics::AnalyticsEvent::Table& table) override;
    void SetSuspended(bool suspended) override;
    void FlushSession() override;
    // Posts nothing: the store has just saved what waits, and it goes with the next run's first
    // delivery (posting now would send it twice once the run ends before the answer).
    void OnApplicationQuit() override {}

    bool suspendHasBegun() const { return m_suspendHasBegun; }
    const AnalyticsLocalStorage& localStorage() const { return m_localStorage; }
    // Posts whose answer has not arrived.
    int postsInFlight() const { return m_postsInFlight; }

    // The endpoint URL from the settings; empty when no host is set.
    static std::string EndpointUrl();

private:
    void Flush();

    AnalyticsLocalStorage m_localStorage;
    bool m_suspendHasBegun = false;
    int m_pendingSinceFlush = 0;
    int m_postsInFlight = 0;
    bool m_reportedNoEndpoint = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace VQAnalytics
