/*
 * Checks the static queries that tell whether a finger went down, is held or went up, and that a
 * blocker turns their answers to false. Events injected into the ControlsWorld count from its next
 * step; StateOf then gathers the three answers for one finger index into a value that can be
 * compared and printed.
 */
#include "toolkit/controls/VQInput.h"

#include "ControlsTestHelpers.h"

#include "toolkit/controls/IInputBlocker.h"
#include "toolkit/controls/InputExtension.h"

#include <gtest/gtest.h>

using controlstest::ControlsWorld;
using engine::Vector2;
using VQGameplay::VQInput;

namespace {

class Blocker : public VQGameplay::IInputBlocker
{
public:
    bool IsInputBlocked() const override { return blocked; }
    bool blocked = false;
};

struct FingerState
{
    bool down;
    bool held;
    bool up;
};

bool operator==(const FingerState& a, const FingerState& b)
{
    return a.down == b.down && a.held == b.held && a.up == b.up;
}

// GoogleTest prints both sides of a failed comparison with this.
std::ostream& operator<<(std::ostream& os, const FingerState& s)
{
    return os << "{down " << s.down << ", held " << s.held << ", up " << s.up << "}";
}

FingerState StateOf(int fingerIndex)
{
    return {VQInput::GetMouseButtonDown(fingerIndex), VQInput::GetMouseButton(fingerIndex),
            VQInput::GetMouseButtonUp(fingerIndex)};
}

class VQInputTest : public ::testing::Test
{
protected:
    // The blocker is static state and a test's own one is a local, so a pointer left set would
    // dangle in the next test.
    void TearDown() override { VQInput::SetInputBlocker(nullptr); }

    ControlsWorld m_ui;
};

constexpr FingerState NONE{false, false, false};
// The frame of the down already counts as held, the frame of the up no longer does.
constexpr FingerState WENT_DOWN{true, true, false};
constexpr FingerState HELD{false, true, false};
constexpr FingerState WENT_UP{false, false, true};

} // namespace

TEST_F(VQInputTest, EachFingerIndexReportsDownHeldAndUp)
{
    struct Frame
    {
        const char* what;
        std::function<void()> inject;
        FingerState first;
        FingerState second;
    };
    // The second finger has the id 3 but answers at index 1, so an index is not the event's finger
    // id.
    const Frame frames[] = {
        {"nothing", [] {}, NONE, NONE},
        {"first down", [&] { m_ui.Down(100, 100, 0); }, WENT_DOWN, NONE},
        {"second down", [&] { m_ui.Down(900, 100, 3); }, HELD, WENT_DOWN},
        {"both held", [] {}, HELD, HELD},
        {"second up", [&] { m_ui.Up(900, 100, 3); }, HELD, WENT_UP},
        {"first alone", [] {}, HELD, NONE},
        {"first up", [&] { m_ui.Up(100, 100, 0); }, WENT_UP, NONE},
        {"all gone", [] {}, NONE, NONE},
    };
    for (const Frame& frame : frames)
    {
        SCOPED_TRACE(frame.what);
        frame.inject();
        m_ui.Step();
        EXPECT_EQ(frame.first, StateOf(0));
        EXPECT_EQ(frame.second, StateOf(1));
        EXPECT_EQ(NONE, StateOf(2));
        EXPECT_EQ(NONE, StateOf(-1));
    }
}

TEST_F(VQInputTest, ABlockerWithholdsEveryPressWhileItBlocks)
{
    Blocker blocker;
    VQInput::SetInputBlocker(&blocker);
    m_ui.DownStep(100, 100);
    EXPECT_EQ(WENT_DOWN, StateOf(0));

    // Blocking begins in the middle of a press: the held finger disappears from the answers, and
    // its release is not reported either.
    blocker.blocked = true;
    m_ui.Step();
    EXPECT_EQ(NONE, StateOf(0));
    m_ui.UpStep(100, 100);
    EXPECT_EQ(NONE, StateOf(0));
}

TEST(VQInputWithoutWorld, AnswersFalse)
{
    EXPECT_EQ(NONE, StateOf(0));
}

TEST_F(VQInputTest, UnscaledMousePositionIsInScreenWidthsOnBothAxes)
{
    m_ui.DownStep(640, 360);
    // Both axes are divided by the width: 360 / 1280 = 0.28125, where the height would give 0.5.
    EXPECT_EQ(Vector2(0.5f, 0.28125f), VQGameplay::InputExtension::unescaledMousePosition());
}
