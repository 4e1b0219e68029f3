/*
 * Plays back a text script as input events. Parse turns the text into commands and stops at the
 * first bad line; the constructor expands these into single events and sorts them by frame. Poll
 * then walks the sorted list with a cursor that only moves forward, handing out what is due.
 * Positions stay normalised, and object names unresolved, until that moment, so both follow the
 * screen and scene as they are when the event fires.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/math/FloatText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

namespace {

// Words separated by blanks; "a quoted word" may hold blanks (object names do).
// An unclosed quote sets `unclosed`.
std::vector<std::string_view> Split(std::string_view line, bool& unclosed)
{
    // The words are views into the line, so they are valid only as long as the script text is.
    std::vector<std::string_view> words;
    unclosed = false;
    size_t i = 0;
    // Counting '\r' as a blank lets scripts with CRLF line ends parse like any other.
    auto blank = [&](size_t at) { return line[at] == ' ' || line[at] == '\t' || line[at] == '\r'; };
    while (i < line.size())
    {
        while (i < line.size() && blank(i))
            ++i;
        // A quote is special only at the start of a word; inside one it is an ordinary character.
        if (i < line.size() && line[i] == '"')
        {
            const size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos)
            {
                unclosed = true;
                return words;
            }
            // Empty quotes still give a word, an empty one, which the caller can count and reject.
            words.push_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        size_t start = i;
        while (i < line.size() && !blank(i))
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Succeeds only if the whole text is a number that fits: "12a", an empty word and an overflowing
// value all fail.
bool ParseInt(std::string_view text, int64_t& out)
{
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool ParseCoordinate(std::string_view text, float& out)
{
    return FloatText::Parse(text, out) == std::errc() && std::isfinite(out) &&
           out >= ScriptedInput::MIN_COORDINATE && out <= ScriptedInput::MAX_COORDINATE;
}

// Wording for MIN_COORDINATE and MAX_COORDINATE in error messages; change it together with them.
constexpr const char* COORDINATES = "numbers from -1 to 2";

Vector2 ToPixels(float x, float y)
{
    return Vector2(x * static_cast<float>(Screen::width()), y * static_cast<float>(Screen::height()));
}

} // namespace

std::optional<std::vector<ScriptedInput::Command>> ScriptedInput::Parse(std::string_view text,
                                                                        std::string* error)
{
    std::vector<Command> commands;
    size_t events = 0;
    int lineNumber = 0;
    size_t position = 0;
    // The test is <= so that empty text still passes through once and yields an empty, valid list
    // of commands. The loop ends at the line whose end is the end of the text.
    while (position <= text.size())
    {
        size_t end = text.find('\n', position);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(position, end - position);
        position = end + 1;
        ++lineNumber;
        if (size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        bool unclosed = false;
        std::vector<std::string_view> words = Split(line, unclosed);
        if (unclosed)
        {
            if (error != nullptr)
                *error = std::to_string(lineNumber) + ": a quote is not closed";
            return std::nullopt;
        }
        // Blank and comment-only lines make no command but are counted, so reported line numbers
        // match the script.
        if (words.empty())
        {
            if (end == text.size())
                break;
            continue;
        }
        auto fail = [&](const std::string& what) {
            if (error != nullptr)
                *error = std::to_string(lineNumber) + ": " + what;
            return std::nullopt;
        };
        Command command;
        command.line = lineNumber;
        // The upper bound keeps the frame sums made in Expand far from overflow.
        if (!ParseInt(words[0], command.frame) || command.frame < 0 || command.frame > MAX_FRAME)
            return fail("the frame must be a whole number from 0 to " + std::to_string(MAX_FRAME) +
                        ", got '" + std::string(words[0]) + "'");
        if (words.size() < 2)
            return fail("a verb must follow the frame");
        const std::string_view verb = words[1];
        // Arguments start at words[2], after the frame and the verb.
        const size_t argc = words.size() - 2;
        // Reads words without a bounds check, so callers must test argc first; the order of the ||
        // conditions below does that.
        auto coordinates = [&](size_t count, float* out) -> bool {
            for (size_t i = 0; i < count; ++i)
            {
                if (!ParseCoordinate(words[2 + i], out[i]))
                    return false;
            }
            return true;
        };
        auto optionalFinger = [&](size_t index) -> bool {
            // A missing finger is fine and leaves the default, 0.
            if (argc <= index)
                return true;
            int64_t finger = 0;
            if (!ParseInt(words[2 + index], finger) || finger < 0 || finger > 9)
                return false;
            command.finger = static_cast<int>(finger);
            return true;
        };
        if (verb == "key")
        {
            if (argc != 1)
                return fail("'key' takes one key name");
            command.verb = Command::Verb::KEY;
            command.key = ParseKeyCode(words[2]);
            if (command.key == KeyCode::NONE)
                return fail("unknown key '" + std::string(words[2]) + "'");
        }
        else if (verb == "down" || verb == "move" || verb == "up")
        {
            command.verb = verb == "down"   ? Command::Verb::DOWN
                           : verb == "move" ? Command::Verb::MOVE
                                            : Command::Verb::UP;
            float xy[2] = {};
            if ((argc != 2 && argc != 3) || !coordinates(2, xy) || !optionalFinger(2))
                return fail("'" + std::string(verb) + "' takes X Y [FINGER] (" + COORDINATES +
                            "; finger 0 to 9)");
            command.x0 = xy[0];
            command.y0 = xy[1];
        }
        else if (verb == "tap")
        {
            command.verb = Command::Verb::TAP;
            float xy[2] = {};
            if (argc != 2 || !coordinates(2, xy))
                return fail(std::string("'tap' takes X Y (") + COORDINATES + ")");
            command.x0 = xy[0];
            command.y0 = xy[1];
        }
        else if (verb == "drag")
        {
            command.verb = Command::Verb::DRAG;
            float xy[4] = {};
            int64_t frames = 0;
            // words[6] is the fifth argument, after four coordinates. At least one frame is
            // required because Expand divides by the count.
            if (argc != 5 || !coordinates(4, xy) || !ParseInt(words[6], frames) || frames < 1 ||
                frames > MAX_SPAN)
                return fail(std::string("'drag' takes X0 Y0 X1 Y1 FRAMES (") + COORDINATES +
                            "; FRAMES from 1 to " + std::to_string(MAX_SPAN) + ")");
            command.x0 = xy[0];
            command.y0 = xy[1];
            command.x1 = xy[2];
            command.y1 = xy[3];
            command.frames = static_cast<int>(frames);
        }
        else if (verb == "tap-object")
        {
            if (argc != 1)
                return fail("'tap-object' takes one object name (quote a name with blanks)");
            // Poll takes an empty objectName to mean an event with its own position, so an empty
            // name must not get through.
            if (words[2].empty())
                return fail("'tap-object' needs a name, not \"\"");
            command.verb = Command::Verb::TAP_OBJECT;
            command.objectName = std::string(words[2]);
        }
        else if (verb == "quit")
        {
            if (argc != 0)
                return fail("'quit' takes nothing");
            command.verb = Command::Verb::QUIT;
        }
        else
        {
            return fail("unknown verb '" + std::string(verb) +
                        "' (known: key, down, move, up, tap, drag, tap-object, quit)");
        }
        // Checked before the command is stored, so a short script of long drags is stopped here
        // instead of filling memory when expanded. One command adds at most MAX_SPAN + 2.
        events += EventCount(command);
        if (events > MAX_EVENTS)
            return fail("the script expands to more than " + std::to_string(MAX_EVENTS) +
                        " events by this line (a drag makes one per frame)");
        commands.push_back(std::move(command));
        if (end == text.size())
            break;
    }
    return commands;
}

ScriptedInput::ScriptedInput(std::vector<Command> commands)
{
    for (const Command& command : commands)
        Expand(command);
    // Expansion can leave frames out of order: a 10-frame drag from frame 10 followed by a key at
    // 12 puts 20 before 12. The sort must be stable so that events of one frame keep their script
    // order, such as a drag's last move before its release.
    std::stable_sort(m_events.begin(), m_events.end(),
                     [](const Scheduled& a, const Scheduled& b) { return a.frame < b.frame; });
}

// Must agree with what Expand adds for each verb. A drag over 10 frames counts 12: one press, ten
// moves and one release.
size_t ScriptedInput::EventCount(const Command& command)
{
    switch (command.verb)
    {
    case Command::Verb::KEY:
    case Command::Verb::TAP:
    case Command::Verb::TAP_OBJECT:
        return 2;
    case Command::Verb::DRAG:
        return static_cast<size_t>(command.frames) + 2;
    default:
        return 1;
    }
}

void ScriptedInput::Expand(const Command& c)
{
    // Returns a pointer into m_events that the next add may invalidate, so it has to be used at
    // once.
    auto add = [&](int64_t frame, InputEvent::Type type, float x, float y, int finger = 0) {
        Scheduled s;
        s.frame = frame;
        s.line = c.line;
        s.event.type = type;
        s.event.finger = finger;
        s.event.key = c.key;
        // Normalised now, converted to pixels when due (the window may resize).
        s.event.position = Vector2(x, y);
        m_events.push_back(s);
        return &m_events.back();
    };
    using T = InputEvent::Type;
    switch (c.verb)
    {
    case Command::Verb::KEY:
        add(c.frame, T::KEY_DOWN, 0, 0);
        // Releasing one frame later keeps the key held through one whole frame.
        add(c.frame + 1, T::KEY_UP, 0, 0);
        break;
    case Command::Verb::DOWN:
        add(c.frame, T::POINTER_DOWN, c.x0, c.y0, c.finger);
        break;
    case Command::Verb::MOVE:
        add(c.frame, T::POINTER_MOVE, c.x0, c.y0, c.finger);
        break;
    case Command::Verb::UP:
        add(c.frame, T::POINTER_UP, c.x0, c.y0, c.finger);
        break;
    case Command::Verb::TAP:
        add(c.frame, T::POINTER_DOWN, c.x0, c.y0);
        add(c.frame + 1, T::POINTER_UP, c.x0, c.y0);
        break;
    case Command::Verb::DRAG:
        add(c.frame, T::POINTER_DOWN, c.x0, c.y0);
        // Starts at 1 because the press already covers the start point, and reaches t = 1 on the
        // last frame. For "40 drag 0.5 0.2 0.8 0.2 10", i = 5 gives x = 0.65 at frame 45, and both
        // the last move and the release fall on frame 50.
        for (int i = 1; i <= c.frames; ++i)
        {
            const float t = static_cast<float>(i) / static_cast<float>(c.frames);
            add(c.frame + i, T::POINTER_MOVE, c.x0 + (c.x1 - c.x0) * t, c.y0 + (c.y1 - c.y0) * t);
        }
        add(c.frame + c.frames, T::POINTER_UP, c.x1, c.y1);
        break;
    case Command::Verb::TAP_OBJECT:
        // The zero position is a placeholder that Poll replaces. Press and release look the name
        // up separately, so an object that moves in between is released at its new point.
        add(c.frame, T::POINTER_DOWN, 0, 0)->objectName = c.objectName;
        add(c.frame + 1, T::POINTER_UP, 0, 0)->objectName = c.objectName;
        break;
    case Command::Verb::QUIT:
        add(c.frame, T::QUIT, 0, 0);
        break;
    }
}

void ScriptedInput::Poll(int64_t frame, std::vector<InputEvent>& out)
{
    // Using <= delivers events of skipped frames late instead of dropping them. Since m_next never
    // goes back, each event is handled once, and polling an earlier frame replays nothing.
    while (m_next < m_events.size() && m_events[m_next].frame <= frame)
    {
        Scheduled& s = m_events[m_next++];
        InputEvent event = s.event;
        if (!s.objectName.empty())
        {
            // With no locator set, the object counts as not found.
            std::optional<Vector2> point = m_locator ? m_locator(s.objectName) : std::nullopt;
            if (!point)
            {
                Log::Error("script line " + std::to_string(s.line) + ": cannot tap '" + s.objectName +
                           "': no such active UI element or object, or no camera to see it");
                // Drops just this event; the cursor has already moved past it, so the rest of the
                // frame's events still go out.
                continue;
            }
            // The locator answers in pixels already, so this must not go through ToPixels.
            event.position = *point;
        }
        else if (event.type != InputEvent::Type::KEY_DOWN && event.type != InputEvent::Type::KEY_UP &&
                 event.type != InputEvent::Type::QUIT)
        {
            // Scaled by the screen size at this moment: x = 0.5 on a screen 1280 wide gives 640.
            // Key and quit events skip this because they carry no position.
            event.position = ToPixels(event.position.x, event.position.y);
        }
        out.push_back(event);
    }
}

// The list is sorted, so the last entry has the highest frame. An empty script gives 0, the same
// as a script whose last event is on frame 0.
int64_t ScriptedInput::lastFrame() const
{
    return m_events.empty() ? 0 : m_events.back().frame;
}

} // namespace engine
