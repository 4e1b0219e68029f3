/*
 * Runs the HTTP client against small servers on this machine and checks what its callbacks
 * receive. A test sends a request, then steps the world until the callback has filled an Outcome,
 * since answers are delivered during a step and not inside Send. Covered are a plain round trip,
 * failures of several kinds, the rule on which URLs may be used, shutdown with a request still
 * running, form encoding and certificate checks.
 */
#include "LoopbackServer.h"
#include "support/TempDir.h"

#include "engine/platform/Http.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// Stays empty until the callback runs, which tells an answer that reports a failure from no answer
// at all.
struct Outcome
{
    std::optional<engine::HttpResponse> response;
    bool done() const { return response.has_value(); }
};

// The callback keeps a reference, so the Outcome must outlive the request and must not move in
// memory while it is pending.
engine::Http::Callback Into(Outcome& outcome)
{
    return [&outcome](const engine::HttpResponse& response) { outcome.response = response; };
}

} // namespace

TEST(Http, APostArrivesWithItsBodyAndHeadersAndAnswersOnTheMainThreadInALaterFrame)
{
    LoopbackServer server;
    server.SetResponse("{\"ok\": true}");
    engine::World world;
    engine::Http& http = world.System<engine::Http>();
    Outcome outcome;
    engine::HttpRequest request;
    request.url = server.url("/events");
    request.body = "a=1&b=2";
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    // An id of 0 means that the request was refused.
    ASSERT_NE(http.Send(request, Into(outcome)), 0u);
    EXPECT_FALSE(outcome.done()); // never inside Send
    EXPECT_EQ(http.pendingCount(), 1u);

    ASSERT_TRUE(StepUntil(world, [&] { return outcome.done(); }));
    EXPECT_TRUE(outcome.response->ok);
    EXPECT_EQ(outcome.response->status, 200);
    EXPECT_EQ(outcome.response->body, "{\"ok\": true}");
    EXPECT_EQ(http.pendingCount(), 0u);
    const auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].path, "/events");
    EXPECT_EQ(received[0].body, "a=1&b=2");
    EXPECT_EQ(received[0].contentType, "application/x-www-form-urlencoded");
}

TEST(Http, FailuresAreReportedNeverTakenForSuccess)
{
    LoopbackServer failing;
    failing.SetStatus(500);
    LoopbackServer hanging;
    // Three times the timeout of 0.5 seconds set below, so the client gives up well before this
    // server answers.
    hanging.SetDelay(std::chrono::milliseconds(1500));
    LoopbackServer huge;
    huge.SetResponse(std::string(10 * 1024 * 1024, 'x'));
    ClosingServer closing;

    struct Case
    {
        const char* name;
        std::string url;
        const char* errorContains;
        // The status expected in the response, or 0 where it is not checked because no answer
        // came. The oversized answer still has its 200: the status arrived, and only the body was
        // too large.
        long status;
    };
    const std::vector<Case> cases = {
        {"500", failing.url(), "HTTP status 500", 500},
        {"timeout", hanging.url(), "Timeout", 0},
        {"10 MB", huge.url(), "larger than", 200},
        {"closed", closing.url(), "", 0},
    };
    engine::World world;
    engine::Http& http = world.System<engine::Http>();
    // Created at full size before anything is sent, because the callbacks refer to its elements
    // and growing the vector would move them.
    std::vector<Outcome> outcomes(cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
    {
        engine::HttpRequest request;
        request.url = cases[i].url;
        request.timeoutSeconds = 0.5f;
        ASSERT_NE(http.Send(request, Into(outcomes[i])), 0u) << cases[i].name;
    }
    // All run at once: the hanging one does not hold up the others.
    ASSERT_TRUE(StepUntil(world, [&] {
        return std::all_of(outcomes.begin(), outcomes.end(), [](const Outcome& o) { return o.done(); });
    }));
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const engine::HttpResponse& response = *outcomes[i].response;
        EXPECT_FALSE(response.ok) << cases[i].name;
        EXPECT_FALSE(response.error.empty()) << cases[i].name;
        EXPECT_NE(response.error.find(cases[i].errorContains), std::string::npos)
            << cases[i].name << ": " << response.error;
        if (cases[i].status != 0)
        {
            EXPECT_EQ(response.status, cases[i].status) << cases[i].name;
        }
        // Holds for the oversized answer as well: a failed response may not hand over more than
        // the limit.
        EXPECT_LE(response.body.size(), engine::HttpRequest().maxResponseBytes) << cases[i].name;
    }
}

TEST(Http, ErrorsNeverNameTheHost)
{
    // A port nobody listens on: the connection is refused.
    std::string url;
    {
        LoopbackServer gone;
        url = gone.url();
    }
    engine::World world;
    Outcome outcome;
    engine::HttpRequest request;
    request.url = url;
    world.System<engine::Http>().Send(request, Into(outcome));
    ASSERT_TRUE(StepUntil(world, [&] { return outcome.done(); }));
    EXPECT_FALSE(outcome.response->ok);
    EXPECT_FALSE(outcome.response->error.empty());
    EXPECT_EQ(outcome.response->error.find("127.0.0.1"), std::string::npos) << outcome.response->error;
}

TEST(Http, PlainHttpIsOnlyAllowedToLoopback)
{
    struct Case
    {
        const char* url;
        bool allowed;
    };
    // The rule looks at the actual host. A loopback address in front of an @ is just user info,
    // and one followed by more labels is an ordinary domain name, so both are refused over plain
    // HTTP. Upper case in the scheme makes no difference, and a missing host or a space is refused
    // even with HTTPS.
    const Case cases[] = {
        {"https://events.example.com/tarvo-prototype-events", true},
        {"HTTPS://events.example.com", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://127.1.2.3/", true},
        {"http://localhost:9/", true},
        {"http://[::1]:80/", true},
        {"http://events.example.com/", false},
        {"http://127.0.0.1.example.com/", false},
        {"http://127.0.0.1@example.com/", false},
        {"http://10.0.0.1/", false},
        {"ftp://127.0.0.1/", false},
        {"https://", false},
        {"https://host/a b", false},
        {"", false},
    };
    engine::World world;
    engine::Http& http = world.System<engine::Http>();
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_EQ(engine::Http::IsAllowedUrl(c.url, &error), c.allowed) << c.url;
        // The error text is filled exactly when the URL is refused.
        EXPECT_EQ(error.empty(), c.allowed) << c.url;
        // Only refused URLs are passed to Send, so this test makes no connection.
        if (!c.allowed)
        {
            engine::HttpRequest request;
            request.url = c.url;
            bool called = false;
            EXPECT_EQ(http.Send(request, [&](const engine::HttpResponse&) { called = true; }), 0u) << c.url;
            // One step gives a wrongly queued callback the chance to run.
            world.Step(1.0f / 60.0f);
            EXPECT_FALSE(called) << c.url;
        }
    }
    EXPECT_EQ(http.pendingCount(), 0u);
}

TEST(Http, RequestsStillRunningWhenTheWorldGoesNeverCallBack)
{
    LoopbackServer hanging;
    hanging.SetDelay(std::chrono::milliseconds(300));
    // Declared outside the world's scope because the callback refers to it until the world is
    // gone.
    bool called = false;
    {
        engine::World world;
        engine::HttpRequest request;
        request.url = hanging.url();
        world.System<engine::Http>().Send(request, [&](const engine::HttpResponse&) { called = true; });
        // Gives the request one step in flight. The world is then destroyed long before the 300 ms
        // answer is due.
        world.Step(1.0f / 60.0f);
    }
    EXPECT_FALSE(called);
}

TEST(Http, FormEncodingKeepsUnreservedCharactersAndEscapesTheRest)
{
    EXPECT_EQ(engine::Http::FormEncode("abcXYZ019-_.~"), "abcXYZ019-_.~");
    // A space becomes %20 and not a plus sign.
    EXPECT_EQ(engine::Http::FormEncode("{\"a\": 1}"), "%7B%22a%22%3A%201%7D");
    // Works byte by byte: one accented letter is two bytes in UTF-8 and gives two escapes.
    EXPECT_EQ(engine::Http::FormEncode("\xC3\xA9"), "%C3%A9");
    EXPECT_EQ(engine::Http::FormEncode(""), "");
}

TEST(Http, HttpsCertificatesAreVerified)
{
    TempDir dir("grondal-https");
    const std::string cert = (dir.path() / "cert.pem").string();
    const std::string key = (dir.path() / "key.pem").string();
    // The certificate names the IP address the client connects to, so the host name check passes
    // and only the question of trust is left to decide. The key is written without a passphrase
    // for the server to load.
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
                             "subjectAltName=IP:127.0.0.1 -keyout " +
                             key + " -out " + cert + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0) << "openssl could not make a test certificate";
    httplib::SSLServer server(cert.c_str(), key.c_str());
    server.Post("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("{}", "application/json");
    });
    // Binding before the thread starts makes the port known here, in time for the URL.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    engine::World world;
    engine::Http& http = world.System<engine::Http>();
    Outcome untrusted;
    Outcome trusted;
    engine::HttpRequest request;
    request.url = "https://127.0.0.1:" + std::to_string(port) + "/";
    http.Send(request, Into(untrusted));
    // The second request differs from the first only in this file, so a different result can come
    // only from the certificate check.
    request.caFile = cert;
    http.Send(request, Into(trusted));
    // The result is kept instead of asserted at once. A failing ASSERT would return before the
    // join, and destroying a thread that is still joinable ends the whole program.
    const bool done = StepUntil(world, [&] { return untrusted.done() && trusted.done(); });
    server.stop();
    thread.join();
    ASSERT_TRUE(done);
    // A self-signed certificate is refused unless its issuer is trusted.
    EXPECT_FALSE(untrusted.response->ok);
    EXPECT_NE(untrusted.response->error.find("certificate"), std::string::npos) << untrusted.response->error;
    EXPECT_TRUE(trusted.response->ok) << trusted.response->error;
}
