/*
 * Runs the analytics provider against a loopback HTTP server and compares the posted bodies with
 * the events the run recorded as delivered. Events go in through Send, Settle steps the world
 * until no post is in flight, and Expected rebuilds the JSON text that should have arrived. The
 * cases follow an event through the local store: posted at once, held during a suspension, kept
 * after a failure, saved across a restart, or dropped when the store is full.
 */
#include "LoopbackServer.h"
#include "support/ServiceRun.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "services/analytics/FirehoseProvider.h"
#include "services/analytics/PlayerInteractionSchema.h"
#include "services/store/JsonSerializer.h"

using services_test::ServiceRun;
using VQAnalytics::AnalyticsLocalStorage;
using VQAnalytics::FirehoseProvider;
using VQAnalytics::Analytics::PlayerInteractionSchema;

namespace {

// Gives the JSON text of one event table, for comparison with a decoded request body or with an
// item in the local store.
std::string Encoded(const VQAnalytics::Analytics::AnalyticsEvent::Table& table)
{
    std::string json;
    VQCore::Utils::JsonSerializer::SerializeTableTo(table, json);
    return json;
}

// Keeps the endpoint setting pointed at the test's own server and starts each test with an empty
// list of delivered events.
class FirehoseProviderTest : public ServiceRun
{
protected:
    void SetUp() override
    {
        // Set before the base set-up, so that the endpoint is already in place when the services
        // start.
        engine::Settings::Set(FirehoseProvider::ENDPOINT_SETTING, server.base());
        ServiceRun::SetUp();
        // Drops whatever start-up delivered, so that index 0 in Expected is the test's own first
        // event.
        Delivered().Clear();
    }
    void TearDown() override
    {
        ServiceRun::TearDown();
        // The setting is global and names this test's server, so it is cleared last, after the
        // base fixture has been torn down.
        engine::Settings::Reset();
    }

    FirehoseProvider& provider()
    {
        // Looked up on each call and not kept, so that it is still right after a Restart.
        return *Gantry::Analytics()->GetAnalyticsManager().FindProvider<FirehoseProvider>();
    }
    // Sends a toggle event numbered `value`.
    void Send(int value)
    {
        Gantry::Analytics()->AddEvent(
            PlayerInteractionSchema("Test", PlayerInteractionSchema::InteractionAction::TOGGLED, value));
    }
    // The texts of the delivered events [first, last), back to back.
    std::string Expected(size_t first, size_t last)
    {
        std::string text;
        for (size_t i = first; i < last; ++i)
            text += Encoded(Delivered().GetEvents().at(i));
        return text;
    }
    // Steps the world until no post is in flight and tells whether that point was reached. It says
    // nothing about success: a failed post settles too.
    bool Settle()
    {
        return StepUntil(*world, [&] { return provider().postsInFlight() == 0; });
    }

    LoopbackServer server;
};

} // namespace

TEST_F(FirehoseProviderTest, AnEventIsPostedAtOnceAsAFormEncodedBodyOfItsJson)
{
    Send(1);
    ASSERT_TRUE(Settle());
    const auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].path, "/tarvo-prototype-events");
    EXPECT_EQ(received[0].contentType, "application/x-www-form-urlencoded");
    // %7B%22 is the encoded form of an opening brace and a quote, so the body starts directly with
    // the JSON object and has no form field name before it.
    EXPECT_EQ(received[0].body.rfind("%7B%22", 0), 0u) << received[0].body; // percent-encoded
    const std::string body = FormDecode(received[0].body);
    EXPECT_EQ(body, Expected(0, 1));
    EXPECT_NE(body.find("\"event_info_type\":\"player_interaction\""), std::string::npos) << body;
    EXPECT_TRUE(provider().localStorage().items().empty());
}

TEST_F(FirehoseProviderTest, TwoEventsDuringASuspensionArePostedTogetherWithTheNextOneAfterResuming)
{
    world->SendApplicationPause(true);
    Send(1);
    Send(2);
    Step(5);
    EXPECT_EQ(server.receivedCount(), 0u);
    EXPECT_TRUE(provider().suspendHasBegun());

    world->SendApplicationPause(false);
    Send(3);
    ASSERT_TRUE(Settle());
    const auto received = server.received();
    // A single request shows that resuming did not post the two waiting events by itself; they
    // went out in front of the third, in the order they were sent.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(FormDecode(received[0].body), Expected(0, 3));
}

TEST_F(FirehoseProviderTest, FailedDeliveriesKeepTheirEventsForTheNextDelivery)
{
    ClosingServer closing;
    struct Case
    {
        const char* name;
        std::function<void()> breakIt;
        std::function<void()> mendIt;
    };
    // A redirect has to count as a failure just as a 500 does. The third case changes the endpoint
    // instead of the server's answer, so its repair puts the endpoint back.
    const Case cases[] = {
        {"status 500", [&] { server.SetStatus(500); }, [&] { server.SetStatus(200); }},
        {"status 302", [&] { server.SetStatus(302); }, [&] { server.SetStatus(200); }},
        {"connection closed",
         [&] { engine::Settings::Set(FirehoseProvider::ENDPOINT_SETTING, closing.url()); },
         [&] { engine::Settings::Set(FirehoseProvider::ENDPOINT_SETTING, server.base()); }},
    };
    for (const Case& c : cases)
    {
        Delivered().Clear();
        // The server's count carries over from one case to the next, so each case compares with
        // its own starting value and reads only the latest request.
        const size_t before = server.receivedCount();
        c.breakIt();
        engine::LogCapture log;
        Send(1);
        ASSERT_TRUE(Settle()) << c.name;
        EXPECT_EQ(provider().localStorage().items().size(), 1u) << c.name;
        EXPECT_TRUE(log.Contains("analytics: delivery failed")) << c.name;

        c.mendIt();
        Send(2);
        ASSERT_TRUE(Settle()) << c.name;
        const auto received = server.received();
        ASSERT_GT(received.size(), before) << c.name;
        // The failed event comes first and the new one after it, in one body.
        EXPECT_EQ(FormDecode(received.back().body), Expected(0, 2)) << c.name;
        EXPECT_TRUE(provider().localStorage().items().empty()) << c.name;
    }
}

TEST_F(FirehoseProviderTest, EventsWaitingWhenTheGameEndsAreDeliveredOnceAfterARestart)
{
    // No endpoint: nothing is posted, the events wait in the local store.
    engine::Settings::Set(FirehoseProvider::ENDPOINT_SETTING, "");
    Send(1);
    Send(2);
    Step(3);
    EXPECT_EQ(server.receivedCount(), 0u);
    // Taken as text now, because the list it is built from is cleared after the restart.
    const std::string waiting = Expected(0, 2);
    // A pause saves; the process is killed after it.
    world->SendApplicationPause(true);
    Restart();
    Delivered().Clear();
    // These two can only have come from the saved store, since nothing has been sent since the
    // restart.
    ASSERT_EQ(provider().localStorage().items().size(), 2u);

    engine::Settings::Set(FirehoseProvider::ENDPOINT_SETTING, server.base());
    Send(3);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(server.receivedCount(), 1u);
    // The restored events go ahead of the new one, which is index 0 of the cleared list.
    EXPECT_EQ(FormDecode(server.received()[0].body), waiting + Expected(0, 1));

    // Once delivered they are gone from the store, so the next run does not send them again.
    world->SendApplicationPause(true);
    Restart();
    EXPECT_TRUE(provider().localStorage().items().empty());
}

TEST_F(FirehoseProviderTest, TheLocalStoreIsBoundedAndDropsTheOldestFirst)
{
    engine::Settings::Set(FirehoseProvider::ENDPOINT_SETTING, "");
    engine::LogCapture log;
    const int total = static_cast<int>(AnalyticsLocalStorage::MAX_ITEMS) + 3;
    for (int i = 0; i < total; ++i)
        Send(i);
    const auto& items = provider().localStorage().items();
    ASSERT_EQ(items.size(), AnalyticsLocalStorage::MAX_ITEMS);
    EXPECT_EQ(items.front().json, Encoded(Delivered().GetEvents()[3])); // events 0, 1 and 2 went
    EXPECT_EQ(items.back().json, Encoded(Delivered().GetEvents().back()));
    // Each of the three sends past the limit drops one event and logs it, while the missing
    // endpoint is logged once although it holds for all the sends.
    EXPECT_EQ(log.Count("dropped the oldest 1"), 3u);
    EXPECT_EQ(log.Count("no endpoint is set"), 1u);
}

TEST_F(FirehoseProviderTest, NoLogLineNamesTheEndpoint)
{
    // A failing delivery is used because it makes the provider write to the log.
    server.SetStatus(500);
    engine::LogCapture log;
    Send(1);
    ASSERT_TRUE(Settle());
    // Without this check the loop below would also pass on an empty log.
    ASSERT_FALSE(log.entries().empty());
    for (const auto& entry : log.entries())
        EXPECT_EQ(entry.message.find("127.0.0.1"), std::string::npos) << entry.message;
}
