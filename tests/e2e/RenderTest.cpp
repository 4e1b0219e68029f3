// The game binary drawing real frames: the OpenGL renderer through SDL's
// offscreen driver (no display server), the last frame written with
// --screenshot, then probed region by region with colour tolerances. Whole
// images are never compared: fonts, rasterisers and content move pixels.

#include "Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

const std::filesystem::path& Scratch()
{
    static TempDir dir("grondal-e2e-render");
    return dir.path();
}

struct Rgb
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;

    float min() const { return std::min({r, g, b}); }
};

constexpr Rgb Hex(unsigned value)
{
    return {static_cast<float>((value >> 16) & 0xFF) / 255.0f,
            static_cast<float>((value >> 8) & 0xFF) / 255.0f, static_cast<float>(value & 0xFF) / 255.0f};
}

bool Near(const Rgb& a, const Rgb& b, float tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Colours the content sets (start button, camera background, prop outline).
constexpr Rgb BUTTON_GREEN = Hex(0x2E9E4F);
constexpr Rgb SKY = Hex(0x8FC1E3);
constexpr Rgb OUTLINE_YELLOW = Hex(0xFFE066);
constexpr Rgb WHITE = Hex(0xFFFFFF);

struct PixelRect
{
    int x0 = 0;
    int y0 = 0;
    int x1 = 0; // exclusive
    int y1 = 0; // exclusive

    int area() const { return std::max(0, x1 - x0) * std::max(0, y1 - y0); }
    PixelRect Inset(int by) const { return {x0 + by, y0 + by, x1 - by, y1 - by}; }
};

// A screenshot; At() takes pixels with the origin bottom-left, as the engine does.
struct Shot
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    Rgb At(int x, int y) const
    {
        const size_t at =
            (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return {rgb[at] / 255.0f, rgb[at + 1] / 255.0f, rgb[at + 2] / 255.0f};
    }

    template <typename Predicate> int Count(const PixelRect& r, Predicate matches) const
    {
        int count = 0;
        for (int y = std::max(r.y0, 0); y < std::min(r.y1, height); ++y)
        {
            for (int x = std::max(r.x0, 0); x < std::min(r.x1, width); ++x)
                count += matches(At(x, y)) ? 1 : 0;
        }
        return count;
    }

    int CountNear(const PixelRect& r, const Rgb& colour, float tolerance) const
    {
        return Count(r, [&](const Rgb& c) { return Near(c, colour, tolerance); });
    }

    // The bounding box of matching pixels inside `r`; nothing when none match.
    template <typename Predicate> std::optional<PixelRect> Extent(const PixelRect& r, Predicate matches) const
    {
        std::optional<PixelRect> box;
        for (int y = std::max(r.y0, 0); y < std::min(r.y1, height); ++y)
        {
            for (int x = std::max(r.x0, 0); x < std::min(r.x1, width); ++x)
            {
                if (!matches(At(x, y)))
                    continue;
                if (!box)
                    box = PixelRect{x, y, x + 1, y + 1};
                box->x0 = std::min(box->x0, x);
                box->y0 = std::min(box->y0, y);
                box->x1 = std::max(box->x1, x + 1);
                box->y1 = std::max(box->y1, y + 1);
            }
        }
        return box;
    }
};

struct WindowedRun
{
    int exitCode = -1;
    std::string output;
    std::optional<Shot> shot;
    // Why this machine cannot draw, when it cannot.
    std::string noWindow;
};

constexpr int WIDTH = 640;
constexpr int HEIGHT = 360;

// Runs the windowed game on the offscreen video driver for `frames` frames
// of 1/60 s with the script, and reads back its last frame.
WindowedRun RunWindowed(const std::string& name, const std::string& script, int frames,
                        const std::string& extra = "")
{
    // The child inherits it: SDL draws through EGL into memory.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::filesystem::path scriptFile = Scratch() / (name + ".script");
    const std::filesystem::path png = Scratch() / (name + ".png");
    std::filesystem::remove(png);
    std::ofstream(scriptFile) << script;
    // Every run starts from fresh saves: a stored progress would pick another stage.
    const std::filesystem::path dataDir = Scratch() / ("data-" + name);
    std::filesystem::remove_all(dataDir);
    // The system's GL driver keeps allocations for the life of the process:
    // a sanitizer build checks the windowed game for memory errors, not leaks.
    const std::string command = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " +
                                std::string(GRONDAL_APP) + " --data-dir " + dataDir.string() + " --frames " +
                                std::to_string(frames) + " --fixed-dt 0.016666667 --width " +
                                std::to_string(WIDTH) + " --height " + std::to_string(HEIGHT) + " --script " +
                                scriptFile.string() + " --screenshot " + png.string() + " " + extra +
                                " 2>&1 </dev/null";
    WindowedRun run;
    const e2e::ProcessResult process = e2e::Run(command);
    run.output = process.output;
    run.exitCode = process.exitCode;
    if (run.exitCode == 1 && run.output.find("use --headless") != std::string::npos)
    {
        run.noWindow = run.output;
        return run;
    }
    int w = 0;
    int h = 0;
    int channels = 0;
    if (stbi_uc* pixels = stbi_load(png.string().c_str(), &w, &h, &channels, 3))
    {
        Shot shot;
        shot.width = w;
        shot.height = h;
        shot.rgb.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
        stbi_image_free(pixels);
        run.shot = std::move(shot);
    }
    return run;
}

#define RUN_OR_SKIP(var, ...)                                                                                \
    const WindowedRun var = RunWindowed(__VA_ARGS__);                                                        \
    if (!var.noWindow.empty())                                                                               \
        GTEST_SKIP() << "no offscreen OpenGL window here: " << var.noWindow;                                 \
    ASSERT_EQ(var.exitCode, 0) << var.output;                                                                \
    ASSERT_TRUE(var.shot.has_value()) << "no readable screenshot\n" << var.output;                           \
    ASSERT_EQ(var.shot->width, WIDTH);                                                                       \
    ASSERT_EQ(var.shot->height, HEIGHT)

// The start button's rectangle: 360 x 120 reference units centred 180 above
// the bottom edge of a 1280 x 720 reference; at 640 x 360 everything halves.
constexpr PixelRect START_BUTTON = {WIDTH / 2 - 90, 90 - 30, WIDTH / 2 + 90, 90 + 30};

bool IsTextWhite(const Rgb& c)
{
    return c.min() > 0.85f;
}

TEST(Render, TheStartButtonsLabelIsDrawnInsideItsGreenRectangle)
{
    RUN_OR_SKIP(run, "start-screen", "", 10);
    const Shot& shot = *run.shot;

    // The rectangle is the button's green, but for the label.
    const PixelRect inner = START_BUTTON.Inset(3);
    const int green = shot.CountNear(inner, BUTTON_GREEN, 0.05f);
    const int white = shot.Count(inner, IsTextWhite);
    EXPECT_GT(green, inner.area() * 3 / 4);
    EXPECT_GT(green + white * 2, inner.area() * 9 / 10) << "green " << green << ", white " << white;

    // No green spills past its edges.
    const PixelRect around = {START_BUTTON.x0 - 12, START_BUTTON.y0 - 12, START_BUTTON.x1 + 12,
                              START_BUTTON.y1 + 12};
    const auto greenExtent = shot.Extent(around, [](const Rgb& c) { return Near(c, BUTTON_GREEN, 0.05f); });
    ASSERT_TRUE(greenExtent.has_value());
    EXPECT_NEAR(greenExtent->x0, START_BUTTON.x0, 1);
    EXPECT_NEAR(greenExtent->x1, START_BUTTON.x1, 1);
    EXPECT_NEAR(greenExtent->y0, START_BUTTON.y0, 1);
    EXPECT_NEAR(greenExtent->y1, START_BUTTON.y1, 1);

    // "START" in white, centred in the rectangle, with room to spare.
    const auto label = shot.Extent(around, IsTextWhite);
    ASSERT_TRUE(label.has_value()) << "no label pixels";
    EXPECT_GE(label->x0, START_BUTTON.x0 + 10);
    EXPECT_LE(label->x1, START_BUTTON.x1 - 10);
    EXPECT_GE(label->y0, START_BUTTON.y0 + 5);
    EXPECT_LE(label->y1, START_BUTTON.y1 - 5);
    EXPECT_NEAR((label->x0 + label->x1) / 2.0, (START_BUTTON.x0 + START_BUTTON.x1) / 2.0, 3.0);
    EXPECT_NEAR((label->y0 + label->y1) / 2.0, (START_BUTTON.y0 + START_BUTTON.y1) / 2.0, 4.0);
    // Five capitals at 24 pixels are wider than tall, and have real strokes.
    EXPECT_GT(label->x1 - label->x0, 2 * (label->y1 - label->y0));
    EXPECT_GT(white, 150);
}

TEST(Render, StartingPlayClearsTheStartScreenOffTheStage)
{
    // The tap lands on frame 10 (down) and 11 (up, the click).
    RUN_OR_SKIP(before, "before-start", "", 30);
    RUN_OR_SKIP(after, "after-start", "10 tap 0.5 0.25\n", 30);
    ASSERT_NE(after.output.find("Screen replaced by: Prefabs/Screens/Screen-GameScreen"), std::string::npos)
        << after.output;

    const PixelRect inner = START_BUTTON.Inset(3);
    EXPECT_GT(before.shot->CountNear(inner, BUTTON_GREEN, 0.05f), inner.area() / 2);
    EXPECT_EQ(after.shot->CountNear(inner, BUTTON_GREEN, 0.05f), 0);

    // The title's white letters near the top are gone; the sky behind them
    // is the camera's background colour, untinted.
    const PixelRect title = {WIDTH / 2 - 150, HEIGHT - 120, WIDTH / 2 + 150, HEIGHT - 40};
    EXPECT_GT(before.shot->Count(title, IsTextWhite), 200);
    EXPECT_EQ(after.shot->Count(title, IsTextWhite), 0);
    EXPECT_GT(after.shot->CountNear(title, SKY, 0.03f), title.area() * 9 / 10);
}

TEST(Render, ThePlayScreenShowsTheCoinCounterUnderTheHealthMarks)
{
    RUN_OR_SKIP(run, "coins", "10 tap 0.5 0.25\n", 30);
    ASSERT_NE(run.output.find("Screen replaced by: Prefabs/Screens/Screen-GameScreen"), std::string::npos)
        << run.output;
    // "$0" in white, right-aligned in a 240 x 56 reference-unit box whose top
    // right corner is 24 left of and 116 below the screen's: halved here.
    const PixelRect coins = {WIDTH - 12 - 120, HEIGHT - 58 - 28, WIDTH - 12, HEIGHT - 58};
    const auto text = run.shot->Extent(coins, IsTextWhite);
    ASSERT_TRUE(text.has_value()) << "no coin counter";
    EXPECT_GT(run.shot->Count(coins, IsTextWhite), 30);
    EXPECT_GT(text->x0, coins.x0 + 60) << "right-aligned";
}

// The stage a fresh run loads first, as the game announces it.
std::string FirstStage(const std::string& output)
{
    std::smatch match;
    static const std::regex loading(R"(Stage loading: \S+ \(([A-Za-z0-9_-]+)\))");
    return std::regex_search(output, match, loading) ? match[1].str() : std::string();
}

// Names a script can tap for the scene's instances of templates under
// `folder` ("Prefabs/Props/"), deepest in the stage first: far objects sit
// high on the screen, clear of the joystick's touch area. A script name has
// no spaces; an instance named with one is tapped through the nearest
// enclosing object that has such a name (a soldier's rig root).
std::vector<std::string> InstancesOf(const std::string& stage, const std::string& folder)
{
    std::ifstream file(std::filesystem::path(GRONDAL_CONTENT_DIR) / "scenes" / (stage + ".json"));
    const nlohmann::json scene = nlohmann::json::parse(file, nullptr, false);
    std::vector<std::pair<float, std::string>> found;
    auto visit = [&](const nlohmann::json& object, float parentZ, const std::string& tappable,
                     auto& self) -> void {
        if (!object.is_object())
            return;
        float z = parentZ;
        if (const auto t = object.find("transform");
            t != object.end() && t->is_object() && t->contains("position"))
            z += (*t)["position"][2].get<float>();
        const std::string name = object.value("name", "");
        const std::string here =
            !name.empty() && name.find_first_of(" \t") == std::string::npos ? name : tappable;
        if (object.value("prefab", "").rfind(folder, 0) == 0 && !here.empty())
            found.emplace_back(z, here);
        if (const auto children = object.find("children"); children != object.end() && children->is_array())
        {
            for (const auto& child : *children)
                self(child, z, here, self);
        }
    };
    if (scene.is_object() && scene.contains("objects"))
    {
        for (const auto& object : scene["objects"])
            visit(object, 0.0f, "", visit);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> names;
    for (const auto& entry : found)
        names.push_back(entry.second);
    return names;
}

bool IsOutline(const Rgb& c)
{
    return Near(c, OUTLINE_YELLOW, 0.04f);
}

TEST(Render, APressedPropIsOutlinedOnlyWhileItIsHeld)
{
    const PixelRect all = {0, 0, WIDTH, HEIGHT};
    const std::string start = "10 tap 0.5 0.25\n";
    RUN_OR_SKIP(idle, "prop-idle", start, 90);
    const std::string stage = FirstStage(idle.output);
    ASSERT_FALSE(stage.empty()) << idle.output;
    const std::vector<std::string> props = InstancesOf(stage, "Prefabs/Props/");
    const std::vector<std::string> enemies = InstancesOf(stage, "Prefabs/Enemies/");
    ASSERT_FALSE(props.empty()) << stage << " has no prop";
    ASSERT_FALSE(enemies.empty()) << stage << " has no soldier";

    // The press selects the prop and the giant holds it up; once the throw
    // is ready a tap on a soldier aims, and the throw lets go of it.
    const std::string press = start + "30 tap-object " + props.front() + "\n";
    RUN_OR_SKIP(held, "prop-held", press, 90);
    RUN_OR_SKIP(thrown, "prop-thrown", press + "180 tap-object " + enemies.front() + "\n", 240, "--trace");
    ASSERT_NE(thrown.output.find("ThrowObject"), std::string::npos) << thrown.output;

    EXPECT_EQ(idle.shot->Count(all, IsOutline), 0);
    EXPECT_GT(held.shot->Count(all, IsOutline), 100) << "pressed " << props.front() << " of " << stage;
    EXPECT_EQ(thrown.shot->Count(all, IsOutline), 0) << "threw at " << enemies.front();
}

TEST(Render, HoldingTheJoystickDrawsItsHandleUnderTheFinger)
{
    // A press in the touch area (the bottom quarter), then the finger slides
    // right and stays down to the last frame.
    const std::string start = "10 tap 0.5 0.25\n";
    RUN_OR_SKIP(idle, "joystick-idle", start, 40);
    RUN_OR_SKIP(held, "joystick-held", start + "30 down 0.3 0.1\n32 move 0.33 0.1\n34 move 0.36 0.1\n", 40);

    // The handle (110 reference units: 55 pixels, white at 0.6 alpha) sits
    // under the finger: whatever is behind it, every channel is at least 0.6.
    const int fx = static_cast<int>(0.36f * WIDTH);
    const int fy = static_cast<int>(0.1f * HEIGHT);
    const PixelRect handle = {fx - 18, fy - 18, fx + 18, fy + 18};
    auto bright = [](const Rgb& c) { return c.min() >= 0.6f; };
    EXPECT_EQ(held.shot->Count(handle, bright), handle.area());
    // Without the press the giant's forearm shows there.
    EXPECT_LT(idle.shot->Count(handle, bright), handle.area() / 2);
}

} // namespace

namespace {

// The first stage cleared by two throws (the second hit lands at about frame
// 423): the level-complete screen over the dimmed stage.
constexpr const char* CLEAR_FIRST_STAGE = "10 tap 0.5 0.25\n90 tap-object Crate1\n180 tap-object AlphaA\n"
                                          "300 tap-object Crate2\n390 tap-object BravoA\n";
constexpr Rgb REWARD_GOLD = Hex(0xFFD23F);
constexpr Rgb DOUBLE_ORANGE = Hex(0xE08E0B);
constexpr Rgb TRIPLE_PURPLE = Hex(0x8E44AD);

TEST(Render, TheLevelCompleteScreenShowsTheRewardAndTheCollectButtonOverTheDimmedStage)
{
    RUN_OR_SKIP(run, "level-complete", CLEAR_FIRST_STAGE, 480);
    ASSERT_NE(run.output.find("Screen replaced by: Prefabs/Screens/Screen-LevelComplete"), std::string::npos)
        << run.output;
    const Shot& shot = *run.shot;

    // The collect button sits where the start button was: green, its label white.
    const PixelRect button = START_BUTTON.Inset(3);
    const int green = shot.CountNear(button, BUTTON_GREEN, 0.05f);
    EXPECT_GT(green, button.area() * 3 / 4);
    EXPECT_GT(shot.Count(button, IsTextWhite), 150);

    // "+100" in gold across the middle of the screen (700 x 160 reference
    // units, 20 above the centre: 350 x 80 pixels here), centred.
    const PixelRect reward = {WIDTH / 2 - 175, HEIGHT / 2 + 10 - 40, WIDTH / 2 + 175, HEIGHT / 2 + 10 + 40};
    auto gold = [](const Rgb& c) { return Near(c, REWARD_GOLD, 0.08f); };
    const auto digits = shot.Extent(reward, gold);
    ASSERT_TRUE(digits.has_value()) << "no reward text";
    EXPECT_GT(shot.Count(reward, gold), 600);
    EXPECT_NEAR((digits->x0 + digits->x1) / 2.0, WIDTH / 2.0, 4.0);
    // Four glyphs at 60 pixels: wider than tall.
    EXPECT_GT(digits->x1 - digits->x0, digits->y1 - digits->y0);

    // "STAGE CLEAR" in white near the top.
    const PixelRect title = {WIDTH / 2 - 150, HEIGHT - 120, WIDTH / 2 + 150, HEIGHT - 40};
    EXPECT_GT(shot.Count(title, IsTextWhite), 200);

    // The backdrop dims the sky to 40 % (black at 0.6 alpha over it).
    const PixelRect corner = {0, HEIGHT - 30, 60, HEIGHT};
    const Rgb dimmed = {SKY.r * 0.4f, SKY.g * 0.4f, SKY.b * 0.4f};
    EXPECT_GT(shot.CountNear(corner, dimmed, 0.04f), corner.area() * 9 / 10);

    // The double and triple reward buttons stay hidden.
    const PixelRect all = {0, 0, WIDTH, HEIGHT};
    EXPECT_EQ(shot.CountNear(all, DOUBLE_ORANGE, 0.04f), 0);
    EXPECT_EQ(shot.CountNear(all, TRIPLE_PURPLE, 0.04f), 0);
}

} // namespace

bool IsOverlayGreen(const Rgb& c)
{
    return Near(c, Hex(0x00FF00), 0.1f);
}

TEST(Render, F1DrawsTheCollidersOverThePlayAndF1AgainTakesThemAway)
{
    const PixelRect all = {0, 0, WIDTH, HEIGHT};
    // Play starts, then the debug overlay goes on (and, in the third run, off).
    const std::string start = "10 tap 0.5 0.25\n";
    RUN_OR_SKIP(plain, "overlay-off", start, 60);
    RUN_OR_SKIP(shown, "overlay-on", start + "30 key F1\n", 60);
    RUN_OR_SKIP(hidden, "overlay-toggled", start + "30 key F1\n40 key F1\n", 60);
    EXPECT_LT(plain.shot->Count(all, IsOverlayGreen), 10);
    // The stage's colliders lie below the horizon (the middle of the view).
    const PixelRect stage = {0, 0, WIDTH, HEIGHT / 2 + 20};
    const int onStage = shown.shot->Count(stage, IsOverlayGreen);
    EXPECT_GT(onStage, 200);
    EXPECT_GT(onStage, shown.shot->Count(all, IsOverlayGreen) * 9 / 10);
    EXPECT_LT(hidden.shot->Count(all, IsOverlayGreen), 10);
}
