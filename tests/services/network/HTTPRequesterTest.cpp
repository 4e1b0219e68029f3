/*
 * Sends requests through the static HTTPRequester to loopback servers and checks which event each
 * answer raises. The fixture subscribes to the response and error events and sorts what arrives
 * into scores, names and errors, while the tests step the world until enough answers are in. Score
 * and Name are the records the requests ask for, and each parses its own JSON.
 */
#include "LoopbackServer.h"

#include "engine/core/Log.h"
#include "services/network/HTTPRequester.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using VQCore::Network::HTTPRequester;
using VQCore::Network::ServerData;

namespace {

// Accepts only an object with an integer "score", so {"score": 1.5} is refused. The member is
// written after the checks, so a refusal leaves it unchanged.
struct Score : ServerData
{
    int score = 0;
    bool CreateFromJSON(std::string_view json, std::string* error) override
    {
        // The false argument turns exceptions off: bad JSON gives a discarded value, which is not
        // an object and so is refused below.
        const auto parsed = nlohmann::json::parse(json, nullptr, false);
        if (!parsed.is_object() || !parsed.contains("score") || !parsed["score"].is_number_integer())
        {
            if (error != nullptr)
                *error = "no \"score\"";
            return false;
        }
        score = parsed["score"].get<int>();
        return true;
    }
};

struct Name : ServerData
{
    std::string name;
    bool CreateFromJSON(std::string_view json, std::string* error) override
    {
        const auto parsed = nlohmann::json::parse(json, nullptr, false);
        if (!parsed.is_object() || !parsed.contains("name") || !parsed["name"].is_string())
            return false;
        name = parsed["name"].get<std::string>();
        return true;
    }
};

class HTTPRequesterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The events are static and outlive the fixture. Passing this as the owner lets TearDown
        // remove the handlers again.
        HTTPRequester::HTTPResponseReceived.Add(this, [this](const ServerData& data) {
            // The event passes the base type, so the cast tells which record a request asked for.
            if (const auto* s = dynamic_cast<const Score*>(&data))
                scores.push_back(s->score);
            else if (const auto* n = dynamic_cast<const Name*>(&data))
                names.push_back(n->name);
        });
        HTTPRequester::HTTPErrorReceived.Add(this,
                                             [this](const std::string& error) { errors.push_back(error); });
    }
    // A handler left behind would hold a dangling pointer when a later test raises the event.
    void TearDown() override
    {
        HTTPRequester::HTTPResponseReceived.RemoveAll(this);
        HTTPRequester::HTTPErrorReceived.RemoveAll(this);
    }
    size_t answers() const { return scores.size() + names.size() + errors.size(); }

    engine::World world;
    std::vector<int> scores;
    std::vector<std::string> names;
    std::vector<std::string> errors;
};

} // namespace

TEST_F(HTTPRequesterTest, EachRequestParsesItsAnswerAsItsOwnType)
{
    LoopbackServer scoreServer;
    scoreServer.SetResponse(R"({"score": 42})");
    scoreServer.SetDelay(std::chrono::milliseconds(100)); // answers after the second request
    LoopbackServer nameServer;
    nameServer.SetResponse(R"({"name": "Ada"})");

    HTTPRequester::PostRequest(scoreServer.url(), HTTPRequester::Type<Score>());
    HTTPRequester::GetData(nameServer.url(), HTTPRequester::Type<Name>());
    // The two answers may arrive in either order; separate vectors keep the checks independent of
    // it.
    ASSERT_TRUE(StepUntil(world, [&] { return answers() == 2; }));
    EXPECT_EQ(scores, std::vector<int>{42});
    EXPECT_EQ(names, std::vector<std::string>{"Ada"});
    EXPECT_TRUE(errors.empty());
    const auto received = scoreServer.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].contentType, "application/json");
    EXPECT_EQ(received[0].body, "");
}

TEST_F(HTTPRequesterTest, BadAnswersRaiseTheErrorAndAreLogged)
{
    struct Case
    {
        const char* name;
        int status;
        std::string body;
        const char* errorContains;
    };
    // The status 500 row carries a valid score, so the status alone has to refuse it. The last
    // body is one byte over the cap.
    const std::vector<Case> cases = {
        {"status 500", 500, R"({"score": 1})", "HTTP status 500"},
        {"status 404", 404, "", "HTTP status 404"},
        {"not JSON", 200, "<html>", "not JSON"},
        {"another record", 200, R"({"name": "Ada"})", "not the expected record"},
        {"too large", 200, std::string(HTTPRequester::MAX_RESPONSE_BYTES + 1, ' '), "larger than"},
    };
    for (const Case& c : cases)
    {
        // answers() counts errors too, so one left from the previous case would end the wait
        // before this answer arrives.
        errors.clear();
        LoopbackServer server;
        server.SetStatus(c.status);
        server.SetResponse(c.body);
        engine::LogCapture log;
        HTTPRequester::HTTPRequest(server.url(), HTTPRequester::Type<Score>());
        ASSERT_TRUE(StepUntil(world, [&] { return answers() > 0; })) << c.name;
        EXPECT_TRUE(scores.empty()) << c.name;
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_NE(errors[0].find(c.errorContains), std::string::npos) << c.name << ": " << errors[0];
        EXPECT_TRUE(log.Contains("Error While Sending: ")) << c.name;
    }
}

TEST_F(HTTPRequesterTest, ARefusedUrlRaisesTheErrorAtOnce)
{
    HTTPRequester::PostRequest("http://example.com/data", HTTPRequester::Type<Score>());
    // Nothing steps the world here: the handler has to have run before PostRequest returns.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("https://"), std::string::npos);
}
