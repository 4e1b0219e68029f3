#pragma once

#include "engine/input/Input.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Input from a script: one event per line, "FRAME VERB ARGS", frames counted
// from 0, '#' starts a comment. Positions are normalised screen coordinates
// (0..1, origin bottom-left), so scripts survive window sizes.
//
//   12 key Space                 press (frame 12) and release (frame 13)
//   20 down 0.5 0.2 [FINGER]     finger down; also move, up
//   30 tap 0.5 0.5               down, then up on the next frame
//   40 drag 0.5 0.2 0.8 0.2 10   down, moves over 10 frames, up
//   50 tap-object Crate          taps the screen point of that UI element or object
//   90 quit
class ScriptedInput : public InputBackend
{
public:
    struct Command
    {
        enum class Verb
        {
            KEY,
            DOWN,
            MOVE,
            UP,
            TAP,
            DRAG,
            TAP_OBJECT,
            QUIT,
        };
        int64_t frame = 0;
        Verb verb = Verb::KEY;
        KeyCode key = KeyCode::NONE;
        float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
        int finger = 0;
        int frames = 0;
        std::string objectName;
        int line = 0;
    };

    // Limits of a script, so that no line can overflow a frame number or expand into more
    // events than a run could use. The last frame of any event is at most MAX_FRAME + MAX_SPAN.
    static constexpr int64_t MAX_FRAME = 1'000'000'000;
    static constexpr int64_t MAX_SPAN = 100'000;  // frames of one drag
    static constexpr size_t MAX_EVENTS = 500'000; // events of the whole script, once expanded
    // Positions a little off the screen are allowed (0..1 is the screen).
    static constexpr float MIN_COORDINATE = -1.0f;
    static constexpr float MAX_COORDINATE = 2.0f;

    // Maps the name of a UI element or scene object to its screen point in
    // pixels; empty when there is nothing of that name to tap.
    using ObjectLocator = std::function<std::optional<Vector2>(const std::string& name)>;

    // Parses a whole script. On the first malformed line (or the line whose events pass
    // MAX_EVENTS), returns nothing and sets `error` to "LINE: what is wrong".
    static std::optional<std::vector<Command>> Parse(std::string_view text, std::string* error = nullptr);

    explicit ScriptedInput(std::vector<Command> commands);

    void SetObjectLocator(ObjectLocator locator) { m_locator = std::move(locator); }
    void Poll(int64_t frame, std::vector<InputEvent>& out) override;
    // The last frame that has an event.
    int64_t lastFrame() const;

private:
    struct Scheduled
    {
        int64_t frame = 0;
        InputEvent event;
        std::string objectName; // resolved when due (tap-object)
        int line = 0;
    };

    void Expand(const Command& command);
    // The events Expand makes of a command.
    static size_t EventCount(const Command& command);

    std::vector<Scheduled> m_events; // sorted by frame, stable
    size_t m_next = 0;
    ObjectLocator m_locator;
};

} // namespace engine
