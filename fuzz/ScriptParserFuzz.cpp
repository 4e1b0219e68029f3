// The scripted-input parser on arbitrary text: it returns commands or an error naming a line,
// never crashes or overflows, and what it accepts stays within the script limits when expanded.
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using engine::ScriptedInput;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const auto s_quiet = engine::Log::SetSink([](const engine::LogEntry&) {});
    static const bool s_screen = (engine::Screen::SetSize(1280, 720), true);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<std::vector<ScriptedInput::Command>> commands = ScriptedInput::Parse(text, &error);
    if (!commands)
    {
        if (error.empty() || error.find(": ") == std::string::npos)
            std::abort(); // every refusal names its line
        return 0;
    }
    ScriptedInput input(std::move(*commands));
    if (input.lastFrame() < 0 || input.lastFrame() > ScriptedInput::MAX_FRAME + ScriptedInput::MAX_SPAN)
        std::abort();
    // Every event at once, tap-object without a locator included.
    std::vector<engine::InputEvent> events;
    input.Poll(input.lastFrame(), events);
    if (events.size() > ScriptedInput::MAX_EVENTS)
        std::abort();
    return 0;
}
