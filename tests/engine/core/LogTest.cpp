/*
 * Checks who receives a log line and what is stored of it. A LogCapture or a sink set with
 * Log::SetSink takes over the output, the test writes a few lines, and the type, message and
 * context are read back. Captures nest by scope, so the order in which they are built and
 * destroyed decides which one gets a line.
 */
#include "engine/core/Log.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Log, CaptureCollectsEveryLineWithItsTypeAndContextName)
{
    World world;
    GameObject* go = GameObject::Create("Giant");
    LogCapture capture;
    Log::Info("booted");
    Log::Warning("low on fuel", go);
    Log::Error("stage file missing", go->transform());
    Log::Write(LogType::LOG, "plain");

    ASSERT_EQ(capture.entries().size(), 4u);
    EXPECT_EQ(capture.entries()[0].type, LogType::LOG);
    EXPECT_EQ(capture.entries()[0].message, "booted");
    EXPECT_EQ(capture.entries()[0].context, "");
    EXPECT_EQ(capture.entries()[1].type, LogType::WARNING);
    EXPECT_EQ(capture.entries()[1].context, "Giant");
    EXPECT_EQ(capture.entries()[2].type, LogType::ERROR);
    // A component logs under its object's name.
    EXPECT_EQ(capture.entries()[2].context, "Giant");
    EXPECT_TRUE(capture.Contains("fuel"));
    // Contains looks at the message text only; "Giant" is present here just as a context.
    EXPECT_FALSE(capture.Contains("Giant"));
    // Count counts lines, not occurrences: "low on fuel" holds two l's and still adds one.
    EXPECT_EQ(capture.Count("l"), 3u); // "low on fuel", "stage file missing", "plain"

    capture.Clear();
    EXPECT_TRUE(capture.entries().empty());
}

TEST(Log, NestedCaptureTakesTheLinesAndHandsBackWhenItEnds)
{
    LogCapture outer;
    {
        LogCapture inner;
        Log::Info("inner line");
        EXPECT_EQ(inner.entries().size(), 1u);
    }
    Log::Info("outer line");
    ASSERT_EQ(outer.entries().size(), 1u);
    EXPECT_EQ(outer.entries()[0].message, "outer line");
}

TEST(Log, CustomSinkReceivesTheLinesUntilReplaced)
{
    std::vector<std::string> seen;
    Log::Sink previous = Log::SetSink([&](const LogEntry& entry) { seen.push_back(entry.message); });
    Log::Error("to the sink");
    // The sink refers to the local vector seen, so it has to be replaced before that vector goes
    // out of scope.
    Log::SetSink(std::move(previous));
    LogCapture capture;
    Log::Error("to the capture");
    EXPECT_EQ(seen, (std::vector<std::string>{"to the sink"}));
    EXPECT_EQ(capture.entries().size(), 1u);
}
