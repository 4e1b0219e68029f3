// The game's analytics reach a real endpoint (a loopback server) through a server outage and the
// end of a run: what could not be delivered is kept in the data dir and goes with the next run.

#include "LoopbackServer.h"
#include "Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

std::string Game(const TempDir& data, const std::string& script, const std::string& extra = {})
{
    return std::string(GRONDAL_APP) + " --headless --data-dir " + data.path().string() + " " + extra +
           " --trace --script " + script;
}

std::string WriteScript(const TempDir& dir, const std::string& name, const std::string& text)
{
    const std::string path = (dir.path() / name).string();
    std::ofstream(path) << text;
    return path;
}

std::string SaveTool(const TempDir& data, const std::string& arguments)
{
    return e2e::Run(e2e::SaveToolPath() + " --data-dir " + data.path().string() + " " + arguments + " 2>&1")
        .output;
}

} // namespace

TEST(AnalyticsDelivery, EventsOfARunDuringAnOutageArriveWithTheNextRunAndNoneAreLost)
{
    LoopbackServer server;
    server.SetStatus(503);
    TempDir data("grondal-analytics");
    TempDir scripts("grondal-analytics-scripts");
    // The endpoint comes from the data dir's settings file.
    std::ofstream(data.path() / "settings.json")
        << "{\"analytics_endpoint_host\": \"" << server.base() << "\"}";

    // Start the stage and throw a crate at a soldier, with the endpoint down; the run ends on its
    // quit path, which saves.
    const std::string play = WriteScript(
        scripts, "play.script", "30 tap 0.5 0.25\n90 tap-object Crate1\n180 tap-object AlphaA\n400 quit\n");
    const auto first = e2e::Run(Game(data, play, "--fixed-dt 0.016666667") + " 2>" +
                                (scripts.path() / "first.log").string());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const size_t firstEvents = e2e::Count(first.output, " Analytics ");
    ASSERT_GE(firstEvents, 1u) << first.output;
    EXPECT_GE(server.receivedCount(), 1u); // it tried

    const std::string stored = SaveTool(data, "get item_count");
    ASSERT_EQ(stored, std::to_string(firstEvents) + "\n");
    std::vector<std::string> waiting;
    for (size_t i = 0; i < firstEvents; ++i)
    {
        std::string text = SaveTool(data, "get item_json " + std::to_string(i));
        ASSERT_FALSE(text.empty());
        // The tool prints a text value as a JSON string.
        waiting.push_back(nlohmann::json::parse(text).get<std::string>());
    }

    // The endpoint is back (this time named by the environment); the next run's first event takes
    // the waiting ones along. Real time, so answers arrive before it quits.
    server.SetStatus(200);
    const std::string start = WriteScript(scripts, "start.script", "30 tap 0.5 0.25\n120 quit\n");
    const auto second = e2e::Run("GRONDAL_ANALYTICS_ENDPOINT_HOST=" + server.base() + " " +
                                 Game(data, start) + " 2>" + (scripts.path() / "second.log").string());
    ASSERT_EQ(second.exitCode, 0) << second.output;

    std::string delivered;
    for (const auto& request : server.received())
    {
        EXPECT_EQ(request.path, "/tarvo-prototype-events");
        if (request.status == 200)
            delivered += FormDecode(request.body);
    }
    for (const std::string& event : waiting)
        EXPECT_NE(delivered.find(event), std::string::npos) << "lost: " << event;
    EXPECT_EQ(SaveTool(data, "get item_count"), "0\n");

    // Neither run names the endpoint in its log.
    for (const char* log : {"first.log", "second.log"})
        EXPECT_EQ(e2e::ReadFile(scripts.path() / log).find(server.base()), std::string::npos) << log;
}

TEST(AnalyticsDelivery, WithNoEndpointNothingIsPostedAndEventsWait)
{
    TempDir data("grondal-analytics-none");
    TempDir scripts("grondal-analytics-none-scripts");
    const std::string start = WriteScript(scripts, "start.script", "30 tap 0.5 0.25\n60 quit\n");
    const auto run =
        e2e::Run("env -u GRONDAL_ANALYTICS_ENDPOINT_HOST " + Game(data, start, "--fixed-dt 0.016666667") +
                 " 2>" + (scripts.path() / "log").string());
    ASSERT_EQ(run.exitCode, 0);
    const size_t events = e2e::Count(run.output, " Analytics ");
    EXPECT_EQ(SaveTool(data, "get item_count"), std::to_string(events) + "\n");
    EXPECT_NE(e2e::ReadFile(scripts.path() / "log").find("analytics: no endpoint is set"), std::string::npos);
}
