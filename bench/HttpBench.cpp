// A frame with requests in flight costs what a frame without them costs: the requests run on the
// HTTP worker thread, and the frame only looks for finished ones.

#include "engine/core/World.h"
#include "engine/platform/Http.h"

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// A loopback port that takes connections into its backlog and never answers, so requests stay in
// flight for as long as the benchmark runs.
class SilentPort
{
public:
    SilentPort()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        ::listen(m_socket, 512);
    }
    ~SilentPort() { ::close(m_socket); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

private:
    int m_socket = -1;
    int m_port = 0;
};

void BM_FrameWithPostsInFlight(benchmark::State& state)
{
    SilentPort port;
    engine::World world;
    engine::Http& http = world.System<engine::Http>();
    for (int i = 0; i < state.range(0); ++i)
    {
        engine::HttpRequest request;
        request.url = port.url();
        request.body = std::string(200, 'x');
        request.timeoutSeconds = 600.0f;
        http.Send(request, [](const engine::HttpResponse&) {});
    }
    world.Step(FRAME);
    for (auto _ : state)
        world.Step(FRAME);
    state.counters["in_flight"] = static_cast<double>(http.pendingCount());
}
BENCHMARK(BM_FrameWithPostsInFlight)->Arg(0)->Arg(100);

} // namespace
