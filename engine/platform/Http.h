#pragma once

#include "engine/core/World.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest
{
    std::string url;
    // "POST" or "GET".
    std::string method = "POST";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // The whole exchange, connection included; a server that hangs longer fails with a timeout.
    float timeoutSeconds = 10.0f;
    // A longer response is cut off and fails: responses are outside input.
    size_t maxResponseBytes = 1024 * 1024;
    // A PEM file of certificate authorities to trust instead of the system's (a private CA);
    // empty: the system's. Certificates are verified either way.
    std::string caFile;
};

struct HttpResponse
{
    // True for a complete answer with a 2xx status.
    bool ok = false;
    // The HTTP status, 0 when no answer arrived.
    long status = 0;
    std::string body;
    // Why it failed, for the log: a network error, a timeout, "HTTP status 500", an oversized
    // answer. Empty when ok. Never holds the URL, which may carry secrets.
    std::string error;
};

// HTTP requests without blocking a frame: libcurl runs them on a worker thread, several at once,
// and their callbacks run on the main thread in the frame loop (the input phase of a later frame).
// HTTPS with verified certificates is required, except for loopback hosts (localhost, 127.x.x.x,
// [::1]), which may use plain HTTP; redirects are not followed. The world's own instance:
// world.System<Http>(). Requests still running when the world goes are abandoned; their
// callbacks never run.
class Http : public WorldSystem
{
public:
    using Callback = std::function<void(const HttpResponse&)>;

    explicit Http(World& world);
    ~Http() override;

    // Queues the request; returns its id (from 1 up). A refused request (a malformed URL, plain
    // HTTP to a host that is not loopback, an unknown method) returns 0 with `error` set, and its
    // callback never runs.
    uint64_t Send(HttpRequest request, Callback callback, std::string* error = nullptr);
    // Requests sent whose callback has not run yet.
    size_t pendingCount() const { return m_pending; }
    // Runs the callbacks of every finished request now; returns how many ran. The frame loop
    // calls it once a frame.
    size_t DeliverCompleted();

    // Whether Send accepts the URL.
    static bool IsAllowedUrl(std::string_view url, std::string* error = nullptr);
    // application/x-www-form-urlencoded form of a text: unreserved characters as they are, every
    // other byte as %XX.
    static std::string FormEncode(std::string_view text);

    void OnInputDispatch() override { DeliverCompleted(); }
    void OnWorldShutdown() override;

private:
    class Worker;

    std::unique_ptr<Worker> m_worker;
    std::vector<std::pair<uint64_t, Callback>> m_callbacks;
    uint64_t m_nextId = 1;
    size_t m_pending = 0;
};

} // namespace engine
