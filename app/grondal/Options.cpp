/*
 * Turns the argument list into an Options value in one pass from left to right: a flag either sets
 * a switch or takes the argument after it as its value. Numbers are converted and range-checked
 * before they are stored, and the first problem ends the pass with a one-line message. Fields are
 * written as their flags are met, so a failed parse leaves the earlier ones set, and when a flag
 * is repeated the last value wins.
 */
#include "Options.h"

#include "engine/math/FloatText.h"

#include <charconv>
#include <cmath>

namespace {

// Succeeds only when the number uses up the whole text: "12" passes, "12x" stops before the x and
// fails. Empty text, a leading space or plus sign, and values beyond 64 bits fail too.
bool ToInt(const std::string& text, int64_t& out)
{
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// The finite check matters to range tests made afterwards: a NaN compares false with everything,
// so it would pass both "dt <= 0" and "dt > 1" unnoticed.
bool ToFloat(const std::string& text, float& out)
{
    return engine::FloatText::Parse(text, out) == std::errc() && std::isfinite(out);
}

} // namespace

// The defaults quoted here are plain text. Seed 1 and 1280 x 720 repeat the initialisers in
// Options.h, so change both together.
const char* Options::Usage()
{
    return "usage: grondal [options]\n"
           "  --headless          no window and no audio device (tests, bots, benchmarks)\n"
           "  --frames N          stop after N frames\n"
           "  --fixed-dt S        every frame lasts S seconds (deterministic; no real-time waiting)\n"
           "  --seed N            seed of the random sources (default 1)\n"
           "  --data-dir DIR      where saves live (default $XDG_DATA_HOME/grondal or "
           "~/.local/share/grondal)\n"
           "  --content DIR       the content folder (default: the installed or source content/)\n"
           "  --script FILE       scripted input, one event per line: FRAME VERB ARGS\n"
           "  --screenshot FILE   write the last frame as PNG\n"
           "  --trace             print every gameplay notification: F<frame> <Slot> <payload>\n"
           "  --verbose           also log per-frame detail (time scale easing, what aiming rays hit)\n"
           "  --bench             print frame-time statistics at the end\n"
           "  --width W --height H  view size in pixels (default 1280 x 720)\n"
           "  --help              this text\n";
}

namespace {

// Expects the arguments without the program name; an empty list succeeds and keeps the defaults.
// --help does not end the pass, so a bad flag after it is still an error.
bool ParseInto(const std::vector<std::string>& args, Options& o, std::string& error)
{
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& flag = args[i];
        // Moves i on to the value, and the loop's own ++i then steps past it. The value is taken
        // as it stands, even with leading dashes: "--script --trace" names a script file
        // "--trace".
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size())
            {
                error = flag + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (flag == "--headless")
            o.headless = true;
        else if (flag == "--trace")
            o.trace = true;
        else if (flag == "--verbose")
            o.verbose = true;
        else if (flag == "--bench")
            o.bench = true;
        else if (flag == "--help" || flag == "-h")
            o.help = true;
        else if (flag == "--frames")
        {
            int64_t n = 0;
            if (!value(v))
                return false;
            if (!ToInt(v, n) || n < 0)
            {
                error = "--frames takes a whole number from 0, got '" + v + "'";
                return false;
            }
            // Zero is a real limit that plays no frames; leaving the optional unset is what means
            // no limit.
            o.frames = n;
        }
        else if (flag == "--fixed-dt")
        {
            float dt = 0.0f;
            if (!value(v))
                return false;
            if (!ToFloat(v, dt) || dt <= 0.0f || dt > 1.0f)
            {
                error = "--fixed-dt takes seconds above 0 and at most 1, got '" + v + "'";
                return false;
            }
            o.fixedDt = dt;
        }
        else if (flag == "--seed")
        {
            int64_t n = 0;
            if (!value(v))
                return false;
            if (!ToInt(v, n) || n < 0)
            {
                error = "--seed takes a whole number from 0, got '" + v + "'";
                return false;
            }
            // Parsed as signed, so the largest seed is 9223372036854775807 and the cast cannot
            // change the value.
            o.seed = static_cast<uint64_t>(n);
        }
        else if (flag == "--width" || flag == "--height")
        {
            int64_t n = 0;
            if (!value(v))
                return false;
            // Checked while still 64 bits wide: 4294967312 would otherwise narrow to 16 and look
            // valid.
            if (!ToInt(v, n) || n < 16 || n > 16384)
            {
                error = flag + " takes pixels from 16 to 16384, got '" + v + "'";
                return false;
            }
            (flag == "--width" ? o.width : o.height) = static_cast<int>(n);
        }
        else if (flag == "--data-dir")
        {
            if (!value(o.dataDir))
                return false;
            // An empty field means "use the default folder" to the caller, so an explicit empty
            // value is refused here instead of silently selecting it.
            if (o.dataDir.empty())
            {
                error = "--data-dir needs a folder";
                return false;
            }
        }
        else if (flag == "--content")
        {
            if (!value(o.contentDir))
                return false;
            if (o.contentDir.empty())
            {
                error = "--content needs a folder";
                return false;
            }
        }
        else if (flag == "--script")
        {
            if (!value(o.scriptFile))
                return false;
            if (o.scriptFile.empty())
            {
                error = "--script needs a file";
                return false;
            }
        }
        else if (flag == "--screenshot")
        {
            if (!value(o.screenshotFile))
                return false;
        }
        else
        {
            // Bare words and the joined form "--frames=5" end up here as well.
            error = "unknown flag '" + flag + "' (see --help)";
            return false;
        }
    }
    return true;
}

} // namespace

bool Options::Parse(const std::vector<std::string>& args, Options& o, std::string* error)
{
    std::string problem;
    if (ParseInto(args, o, problem))
        return true;
    // The caller's string is touched only on failure, and may be left out.
    if (error != nullptr)
        *error = std::move(problem);
    return false;
}
