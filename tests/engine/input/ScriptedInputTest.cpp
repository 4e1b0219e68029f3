/*
 * Checks that a text script of frame-stamped commands turns into input events at the right frames
 * and pixels. The tests on a running world pass the script to Install, which parses it and hands a
 * ScriptedInput to the world as its backend, then step the world, often through Play, which writes
 * the events as short strings to compare as a list. The ScriptedInputParse tests call the parser
 * without a world and read the error text, which begins with a line number. Screen size is shared
 * static state, so the fixture sets it before a test and puts it back afterwards.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Scripts are timed in frames, so the expected lists count steps rather than seconds.
constexpr float DT = 1.0f / 60.0f;
using Events = std::vector<std::string>;

// "FRAME down #FINGER (X, Y)" in pixels, "FRAME key down NAME", "FRAME quit".
std::string Describe(int64_t frame, const InputEvent& event)
{
    std::ostringstream out;
    out << frame << ' ';
    // Default stream formatting drops trailing zeros: 100.0f prints as 100 and 12.5f as 12.5, the
    // form the expected strings use.
    auto pointer = [&](const char* verb) {
        out << verb << " #" << event.finger << " (" << event.position.x << ", " << event.position.y << ")";
    };
    // There is no default case: a type not listed here would print as the bare frame number and a
    // space, so a new event type needs its own case.
    switch (event.type)
    {
    case InputEvent::Type::KEY_DOWN:
        out << "key down " << KeyCodeName(event.key);
        break;
    case InputEvent::Type::KEY_UP:
        out << "key up " << KeyCodeName(event.key);
        break;
    case InputEvent::Type::POINTER_DOWN:
        pointer("down");
        break;
    case InputEvent::Type::POINTER_MOVE:
        pointer("move");
        break;
    case InputEvent::Type::POINTER_UP:
        pointer("up");
        break;
    case InputEvent::Type::QUIT:
        out << "quit";
        break;
    }
    return out.str();
}

// Parses the script (it must be valid) and installs it as the world's input. "Crate" is at (40, 60).
void Install(World& world, std::string_view script)
{
    std::string error;
    auto commands = ScriptedInput::Parse(script, &error);
    // A failed ASSERT returns from this helper only; the calling test would go on without the
    // scripted backend.
    ASSERT_TRUE(commands.has_value()) << error;
    auto backend = std::make_unique<ScriptedInput>(std::move(*commands));
    // The locator answers in pixels, not in screen fractions. It has to be set while the backend
    // is still held here, before the move below. Names other than "Crate" give nullopt, which the
    // test of a missing object relies on.
    backend->SetObjectLocator([](const std::string& name) -> std::optional<Vector2> {
        if (name == "Crate")
            return Vector2(40.0f, 60.0f);
        return std::nullopt;
    });
    // The world's input takes ownership, so backend is null from here on.
    world.input().SetBackend(std::move(backend));
}

// Every event of the next frames, described.
Events Play(World& world, int frames)
{
    Events events;
    for (int i = 0; i < frames; ++i)
    {
        // Read before the step, so the first step of a new world is labelled 0, the same number a
        // script line uses for it.
        const int64_t frame = world.time().frameCount;
        world.Step(DT);
        // These are the events of the step just made, so they are collected before the next step
        // replaces them.
        for (const InputEvent& event : world.input().frameEvents())
            events.push_back(Describe(frame, event));
    }
    return events;
}

// A 200 x 100 screen keeps the pixel arithmetic readable: x × 200, y × 100 from the bottom.
class ScriptedInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The size outlives the test, so the old one is kept for TearDown.
        m_width = Screen::width();
        m_height = Screen::height();
        Screen::SetSize(200, 100);
    }
    // Runs after a failed assertion too, and also undoes the 400 x 200 size that one test sets
    // halfway through.
    void TearDown() override { Screen::SetSize(m_width, m_height); }

    int m_width = 0;
    int m_height = 0;
};

} // namespace

TEST_F(ScriptedInputTest, EveryVerbProducesItsEventsOnTheirFramesInPixels)
{
    struct Case
    {
        const char* script;
        Events expected;
    };
    // A key or tap is released one frame after it is pressed. A drag of N frames goes down on its
    // own frame, moves on each of the next N, and goes up on the same frame as the last move. In
    // the 4-frame drag from (0, 0) to (1, 0.5), a step is 200 / 4 = 50 pixels across and 50 / 4 =
    // 12.5 up. The finger is the optional last number and is 0 when left out.
    const Case cases[] = {
        {"2 key Space", {"2 key down Space", "3 key up Space"}},
        {"1 down 0.5 0.25", {"1 down #0 (100, 25)"}},
        {"1 down 0.5 0.25 3", {"1 down #3 (100, 25)"}},
        {"4 move 0.25 0.5 1", {"4 move #1 (50, 50)"}},
        {"0 up 1 1", {"0 up #0 (200, 100)"}},
        {"5 tap 0.1 0.9", {"5 down #0 (20, 90)", "6 up #0 (20, 90)"}},
        {"0 drag 0 0 1 0.5 4",
         {"0 down #0 (0, 0)", "1 move #0 (50, 12.5)", "2 move #0 (100, 25)", "3 move #0 (150, 37.5)",
          "4 move #0 (200, 50)", "4 up #0 (200, 50)"}},
        {"3 drag 0.5 0.5 0.75 0.5 1", {"3 down #0 (100, 50)", "4 move #0 (150, 50)", "4 up #0 (150, 50)"}},
        // The locator gives pixels already.
        {"3 tap-object Crate", {"3 down #0 (40, 60)", "4 up #0 (40, 60)"}},
        {"7 quit", {"7 quit"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.script);
        // A new world for each case starts the frame count at 0 again and carries over no held key
        // or touch.
        World world;
        Install(world, c.script);
        // Ten steps cover frames 0 to 9, past the last expected event at 7, so a late or repeated
        // event would show up as an extra entry.
        EXPECT_EQ(Play(world, 10), c.expected);
    }
}

TEST_F(ScriptedInputTest, ADragDrivesOneTouchThroughItsPhases)
{
    World world;
    Install(world, "1 drag 0.25 0.5 0.75 0.5 3");
    // These are frames 1 to 4. The third move and the release both fall on frame 4, and ENDED is
    // the phase reported, so only two frames show MOVED.
    const TouchPhase expected[] = {TouchPhase::BEGAN, TouchPhase::MOVED, TouchPhase::MOVED,
                                   TouchPhase::ENDED};
    // Frame 0 comes before the script's first command.
    world.Step(DT);
    EXPECT_EQ(Input::touchCount(), 0);
    for (const TouchPhase phase : expected)
    {
        world.Step(DT);
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, phase);
    }
    // The mouse calls mirror the single touch: 0.75 × 200 = 150, and button 0 goes up with the
    // finger.
    EXPECT_EQ(Input::mousePosition().x, 150.0f);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // An ended touch is reported for one frame and is gone in the next.
    world.Step(DT);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(ScriptedInputTest, QuitRequestsTheEndInItsFrame)
{
    World world;
    Install(world, "2 quit");
    // Runs frames 0 and 1; the single step after it is frame 2, where the quit is due.
    world.StepFrames(2, DT);
    EXPECT_FALSE(world.quitRequested());
    world.Step(DT);
    EXPECT_TRUE(world.quitRequested());
}

TEST_F(ScriptedInputTest, CommentsBlankLinesAndLineEndingsAreIgnored)
{
    World world;
    // Covers a # after a command and at the start of a line, a line of blanks only, a carriage
    // return, tabs between words, and a last line without a newline.
    const char* script = "# a bot's opening\n"
                         "\n"
                         "   \t \n"
                         "3 key A   # press A\r\n"
                         "#5 key B\n"
                         "\t6\ttap 0.5 0.5";
    std::string error;
    const auto commands = ScriptedInput::Parse(script, &error);
    ASSERT_TRUE(commands.has_value()) << error;
    ASSERT_EQ(commands->size(), 2u);
    EXPECT_EQ((*commands)[0].line, 4);
    EXPECT_EQ((*commands)[1].line, 6);

    Install(world, script);
    EXPECT_EQ(Play(world, 10),
              (Events{"3 key down A", "4 key up A", "6 down #0 (100, 50)", "7 up #0 (100, 50)"}));
}

TEST_F(ScriptedInputTest, LinesMayComeInAnyFrameOrderAndKeepTheirOrderWithinAFrame)
{
    World world;
    Install(world, "5 key B\n"
                   "2 key A\n"
                   "5 tap 0.5 0.5\n");
    // Events are ordered by frame, and script order breaks ties: B's line comes before the tap's,
    // so B is first on frame 5 and again on frame 6 for the releases.
    EXPECT_EQ(Play(world, 8), (Events{"2 key down A", "3 key up A", "5 key down B", "5 down #0 (100, 50)",
                                      "6 key up B", "6 up #0 (100, 50)"}));
}

TEST_F(ScriptedInputTest, PositionsBecomePixelsWhenTheyAreDueSoAResizeCounts)
{
    World world;
    Install(world, "0 down 0.5 0.25\n"
                   "2 up 0.5 0.25\n");
    // Plays frame 0 alone, while the screen is still 200 x 100.
    Events events = Play(world, 1);
    Screen::SetSize(400, 200);
    // The world keeps counting, so these are frames 1 to 3. The same fractions now give 0.5 × 400
    // = 200 and 0.25 × 200 = 50.
    const Events later = Play(world, 3);
    events.insert(events.end(), later.begin(), later.end());
    EXPECT_EQ(events, (Events{"0 down #0 (100, 25)", "2 up #0 (200, 50)"}));
}

TEST_F(ScriptedInputTest, TappingAMissingObjectLogsTheLineAndSkipsTheTap)
{
    World world;
    // Has to exist before the steps, because the name is looked up when the tap is due and the
    // message is logged then. The script itself parses without error.
    LogCapture log;
    Install(world, "0 key A\n"
                   "2 tap-object Ghost\n");
    EXPECT_EQ(Play(world, 5), (Events{"0 key down A", "1 key up A"}));
    // This is the position in the script text, which here happens to equal the frame number.
    ASSERT_TRUE(log.Contains("script line 2"));
    EXPECT_TRUE(log.Contains("'Ghost'"));
}

TEST(ScriptedInputParse, AMalformedLineIsAnErrorNamingItsLineAndNothingIsKept)
{
    struct Case
    {
        const char* name;
        const char* line;
        const char* mentions; // the message names what is wrong
    };
    // Words that C number parsing accepts, such as inf and nan, are refused too. The fragments are
    // matched anywhere in the message, so its wording may change around them.
    const Case cases[] = {
        {"unknown verb", "5 jump 0.5 0.5", "jump"},
        {"no verb", "5", "verb"},
        {"key without a name", "5 key", "key"},
        {"unknown key", "5 key Banana", "Banana"},
        {"two keys", "5 key A B", "key"},
        {"down without y", "5 down 0.5", "down"},
        {"down with too many arguments", "5 down 0.5 0.5 1 2", "down"},
        {"move with a word for x", "5 move left 0.5", "move"},
        {"up with a negative finger", "5 up 0.5 0.5 -1", "up"},
        {"finger not whole", "5 down 0.5 0.5 1.5", "down"},
        {"tap with a word for y", "5 tap 0.5 high", "tap"},
        {"tap off to infinity", "5 tap inf 0.5", "tap"},
        {"number with trailing junk", "5 tap 0.5x 0.5", "tap"},
        {"drag without frames", "5 drag 0 0 1 1", "drag"},
        {"drag over no frames", "5 drag 0 0 1 1 0", "drag"},
        {"drag frames not whole", "5 drag 0 0 1 1 2.5", "drag"},
        {"tap-object without a name", "5 tap-object", "tap-object"},
        {"tap-object with two names", "5 tap-object AlphaA Body", "quote"},
        {"unclosed quote", "5 tap-object \"AlphaA Body", "quote"},
        {"quit with an argument", "5 quit now", "quit"},
        {"negative frame", "-1 key A", "-1"},
        {"fractional frame", "1.5 key A", "1.5"},
        {"word for a frame", "five key A", "five"},
        // Hostile values: nothing may overflow a frame or reach pixels far beyond the screen.
        {"frame at the top of int64", "9223372036854775807 key A", "9223372036854775807"},
        {"frame beyond int64", "9223372036854775808 tap 0.5 0.5", "9223372036854775808"},
        {"frame past the limit", "1000000001 key A", "1000000000"},
        {"drag longer than the limit", "5 drag 0 0 1 1 100001", "100000"},
        {"drag with a huge frame count", "5 drag 0 0 1 1 9223372036854775807", "drag"},
        {"coordinate far off the screen", "5 tap 1e30 0.5", "-1 to 2"},
        {"negative coordinate far off", "5 down -3 0.5", "-1 to 2"},
        {"not a number", "5 move nan 0.5", "move"},
        {"empty object name", "5 tap-object \"\"", "needs a name"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Valid lines around it; the bad one is line 3.
        const std::string script = std::string("# header\n0 key A\n") + c.line + "\n9 key B\n";
        std::string error;
        const auto commands = ScriptedInput::Parse(script, &error);
        EXPECT_FALSE(commands.has_value());
        // rfind with start position 0 can only match at the beginning, so this is a "starts with"
        // test.
        EXPECT_EQ(error.rfind("3: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(ScriptedInputParse, TheLimitsThemselvesAreAccepted)
{
    std::string error;
    // Puts the start frame, the drag length and both ends of the coordinate range at their limits
    // together.
    const auto commands = ScriptedInput::Parse("1000000000 drag -1 -1 2 2 100000\n", &error);
    ASSERT_TRUE(commands.has_value()) << error;
    ScriptedInput input(*commands);
    // The last event falls at start plus length: 1,000,000,000 + 100,000 = 1,000,100,000.
    EXPECT_EQ(input.lastFrame(), ScriptedInput::MAX_FRAME + ScriptedInput::MAX_SPAN);
}

// 600 long drags would be 60 million events: the line that passes the limit is named, at once.
TEST(ScriptedInputParse, AScriptThatExpandsBeyondTheEventLimitNamesTheLine)
{
    // One such drag is a down, 100,000 moves and an up. Four come to 400,008 events, and a fifth
    // would make 500,010.
    std::string script;
    for (int i = 0; i < 600; ++i)
        script += "0 drag 0.1 0.1 0.9 0.9 100000\n";
    std::string error;
    EXPECT_FALSE(ScriptedInput::Parse(script, &error).has_value());
    // Four drags of 100,002 events fit in 500,000; the fifth does not.
    EXPECT_EQ(error.rfind("5: ", 0), 0u) << error;
    EXPECT_NE(error.find("more than 500000 events"), std::string::npos) << error;
}

TEST(ScriptedInputParse, AQuotedObjectNameMayHoldBlanks)
{
    std::string error;
    const auto commands =
        ScriptedInput::Parse("3 tap-object \"AlphaA Body\"  # the soldier itself\n", &error);
    ASSERT_TRUE(commands.has_value()) << error;
    ASSERT_EQ(commands->size(), 1u);
    // The quotes are not part of the name. Without them the two words would count as two
    // arguments, which the parser rejects.
    EXPECT_EQ((*commands)[0].objectName, "AlphaA Body");
}
