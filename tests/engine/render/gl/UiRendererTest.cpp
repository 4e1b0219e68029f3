/*
 * Renders small UI scenes into a test window and checks the pixels that come back. A test builds a
 * canvas scaled from 400 x 300 units, hangs coloured elements under it, calls Frame() to run and
 * capture a frame, then samples or counts colours at positions derived from each element's
 * screenRect(). Changes made between two Frame() calls show up in the later capture, which is how
 * reordering, fading and button presses are tested. Positions are in canvas units when authored
 * and in screen pixels when sampled.
 */
#include "GlTestWindow.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using gltest::ColorNear;

namespace {

// Dark grey rather than black, so a translucent element over it still picks up a measurable share:
// 0.6 of it adds 0.06 to each channel.
const Color BACKGROUND(0.1f, 0.1f, 0.1f);

class UiRendererTest : public gltest::GlTest
{
protected:
    // The camera is made only when the base set-up left a window. It clears to BACKGROUND, the
    // colour the tests expect wherever no element or shape covers the screen.
    void SetUp() override
    {
        GlTest::SetUp();
        if (window != nullptr)
            MakeCamera({0.0f, 0.0f, -10.0f}, BACKGROUND);
    }

    // A canvas authored at 400 x 300, scaled with the screen.
    Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0)
    {
        GameObject* go = GameObject::Create(name);
        auto* canvas = go->AddComponent<Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        auto* scaler = go->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(CanvasScaler::ScaleMode::SCALE_WITH_SCREEN_SIZE);
        // On a 200 x 150 window this gives a scale of 0.5, the same on both axes because the two
        // shapes are both 4:3.
        scaler->SetReferenceResolution({400.0f, 300.0f});
        return canvas;
    }

    // The parent is any component, so an element can hang under a Canvas or under a plain
    // RectTransform. Size and position are in canvas units, not pixels.
    template <typename T>
    T* MakeElement(const std::string& name, Component* parent, Vector2 position, Vector2 size,
                   const Color& color)
    {
        GameObject* go = GameObject::Create(name, parent->transform());
        auto* rect = go->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        T* element = go->AddComponent<T>();
        element->SetColor(color);
        return element;
    }

    // Middle of the element in screen pixels; z stays 0 because only a pixel position is wanted.
    static Vector3 Centre(const Component* element)
    {
        const Rect r = element->GetComponent<RectTransform>()->screenRect();
        return Vector3(r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f);
    }
};

TEST_F(UiRendererTest, ImageCoversItsScreenRectangleOverTheScene)
{
    Canvas* canvas = MakeCanvas("Canvas");
    MakeShape("Behind", PrimitiveType::CUBE, {0.0f, 0.0f, 0.0f}, Color(0.0f, 0.0f, 1.0f))
        ->transform()
        ->SetLocalScale({4.0f, 4.0f, 1.0f});
    auto* image =
        MakeElement<Image>("Panel", canvas, {0.0f, 0.0f}, {200.0f, 100.0f}, Color(0.9f, 0.9f, 0.0f));
    const gltest::Image frame = Frame();
    // 400 x 300 units on a 200 x 150 screen: half a pixel per unit.
    const Rect r = image->rectTransform()->screenRect();
    EXPECT_NEAR(r.width, 100.0f, 0.5f);
    EXPECT_NEAR(r.height, 50.0f, 0.5f);
    // The panel covers x 50 to 150 and y 50 to 100. Leaving out one pixel on each side avoids the
    // edges, so columns 51 to 148 and rows 51 to 98 remain, 98 x 48, and each of them must have
    // the panel's colour although the blue cube stands in the scene behind it.
    const int inside =
        frame.Count(static_cast<int>(r.x) + 1, static_cast<int>(r.y) + 1, static_cast<int>(r.xMax()) - 1,
                    static_cast<int>(r.yMax()) - 1, Color(0.9f, 0.9f, 0.0f));
    EXPECT_EQ(inside, 98 * 48);
    EXPECT_TRUE(ColorNear(BACKGROUND, frame.At(static_cast<int>(r.x) - 20, static_cast<int>(r.y) - 10)));
}

TEST_F(UiRendererTest, LaterSiblingsAndHigherCanvasesDrawOnTop)
{
    Canvas* lower = MakeCanvas("Lower", 0);
    Canvas* upper = MakeCanvas("Upper", 5);
    // At half a pixel per unit this image spans x 65 to 115 and the second one 85 to 135. The
    // first one's centre, x = 90, lies in the overlap, so the sample there tells which of the two
    // was drawn last.
    auto* first =
        MakeElement<Image>("First", lower, {-20.0f, 0.0f}, {100.0f, 100.0f}, Color(1.0f, 0.0f, 0.0f));
    MakeElement<Image>("Second", lower, {20.0f, 0.0f}, {100.0f, 100.0f}, Color(0.0f, 1.0f, 0.0f));
    MakeElement<Image>("Top", upper, {120.0f, 0.0f}, {100.0f, 100.0f}, Color(0.0f, 0.0f, 1.0f));
    // The upper canvas comes first in the hierarchy; its order still wins.
    upper->transform()->SetSiblingIndex(0);
    // Same place as the blue image and created after it, so neither creation order nor hierarchy
    // order could put blue on top; only the canvas sorting order can. The sample at WIDTH / 2 + 60
    // is the shared centre, 120 units right of the middle.
    MakeElement<Image>("UnderTop", lower, {120.0f, 0.0f}, {100.0f, 100.0f}, Color(1.0f, 1.0f, 1.0f));

    gltest::Image frame = Frame();
    EXPECT_TRUE(ColorNear(Color(0.0f, 1.0f, 0.0f), frame.At(Centre(first))));
    EXPECT_TRUE(ColorNear(Color(0.0f, 0.0f, 1.0f), frame.At(WIDTH / 2 + 60, HEIGHT / 2)));

    // Moving the first image last puts it over the second.
    first->transform()->SetAsLastSibling();
    frame = Frame();
    EXPECT_TRUE(ColorNear(Color(1.0f, 0.0f, 0.0f), frame.At(Centre(first))));
}

TEST_F(UiRendererTest, CanvasGroupAlphaFadesEverythingBelowIt)
{
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* groupObject = GameObject::Create("Group", canvas->transform());
    groupObject->AddComponent<RectTransform>();
    auto* group = groupObject->AddComponent<CanvasGroup>();
    // The image fills the whole canvas and has its own alpha of 0.8, so the result shows that
    // group and element alpha are multiplied: 0.8 x 0.5 = 0.4. Red becomes 0.4 + 0.6 x 0.1 = 0.46,
    // green and blue 0.6 x 0.1 = 0.06.
    auto* image =
        MakeElement<Image>("Hit", groupObject->transform()->gameObject()->GetComponent<RectTransform>(),
                           {0.0f, 0.0f}, {400.0f, 300.0f}, Color(1.0f, 0.0f, 0.0f, 0.8f));
    group->SetAlpha(0.5f);
    gltest::Image frame = Frame();
    // 0.4 red over the 0.1 background.
    EXPECT_TRUE(ColorNear(Color(0.46f, 0.06f, 0.06f), frame.At(Centre(image)), 0.03f));
    group->SetAlpha(0.0f);
    frame = Frame();
    EXPECT_TRUE(ColorNear(BACKGROUND, frame.At(Centre(image))));
}

TEST_F(UiRendererTest, PressedButtonShowsDarkerUntilReleased)
{
    Canvas* canvas = MakeCanvas("Canvas");
    // White, so that multiplying by a state tint leaves exactly the tint on the screen and it can
    // be compared directly.
    auto* image =
        MakeElement<Image>("Start", canvas, {0.0f, 0.0f}, {200.0f, 100.0f}, Color(1.0f, 1.0f, 1.0f));
    image->gameObject()->AddComponent<Button>();
    const Vector3 centre = Centre(image);
    Frame();

    InputEvent down;
    down.type = InputEvent::Type::POINTER_DOWN;
    down.position = {centre.x, centre.y};
    // The event is injected between frames and shows its effect in the next Frame().
    world->input().Inject(down);
    gltest::Image frame = Frame();
    const Color pressed = gl::UiRenderer::StateTint(static_cast<int>(Selectable::SelectionState::PRESSED));
    EXPECT_TRUE(ColorNear(pressed, frame.At(centre)));

    // Copying the press keeps the release at the same position, over the button.
    InputEvent up = down;
    up.type = InputEvent::Type::POINTER_UP;
    world->input().Inject(up);
    frame = Frame();
    // Being different from the pressed tint is not enough, since a darker colour would pass too;
    // the next check demands a clearly brighter one.
    EXPECT_FALSE(ColorNear(pressed, frame.At(centre), 0.05f));
    EXPECT_GT(frame.At(centre).r, pressed.r + 0.1f);
}

TEST_F(UiRendererTest, TextIsDrawnInsideItsRectangleAtItsAlignment)
{
    Canvas* canvas = MakeCanvas("Canvas");
    const Color white(1.0f, 1.0f, 1.0f);
    auto* text = MakeElement<Text>("Label", canvas, {0.0f, 0.0f}, {300.0f, 80.0f}, white);
    text->SetText("START");
    text->SetFontSize(48);
    text->SetAlignment(Text::Anchor::MIDDLE_LEFT);
    const gltest::Image frame = Frame();
    const Rect r = text->rectTransform()->screenRect();
    // Counts pixels within 0.35 of white, which lets in partly covered glyph edges as well as
    // solid ink.
    const auto lit = [&](int x0, int y0, int x1, int y1) {
        return frame.Count(x0, y0, x1, y1, white, 0.35f);
    };
    const int x = static_cast<int>(r.x);
    const int y = static_cast<int>(r.y);
    const int w = static_cast<int>(r.width);
    const int h = static_cast<int>(r.height);
    // Glyph ink on the left half of the rectangle, none on the right end
    // (five capitals at 24 pixels are ~80 pixels wide of 150), none outside.
    EXPECT_GT(lit(x, y, x + w / 2, y + h), 100);
    EXPECT_EQ(lit(x + w - 30, y, x + w, y + h), 0);
    EXPECT_EQ(lit(0, 0, WIDTH, y), 0);
    EXPECT_EQ(lit(0, y + h, WIDTH, HEIGHT), 0);
}

TEST_F(UiRendererTest, BestFitShrinksTextUntilItFits)
{
    Canvas* canvas = MakeCanvas("Canvas");
    auto* text = MakeElement<Text>("Title", canvas, {0.0f, 0.0f}, {120.0f, 60.0f}, Color::white());
    text->SetText("GRONDAL");
    // Far too large on purpose: 200 units are 100 pixels on this screen, while the rectangle is
    // only 60 x 30 pixels. The text can stay inside only if the size is reduced.
    text->SetFontSize(200);
    text->SetAlignment(Text::Anchor::MIDDLE_CENTER);
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(8);
    text->SetResizeTextMaxSize(200);
    const gltest::Image frame = Frame();
    const Rect r = text->rectTransform()->screenRect();
    const int x = static_cast<int>(r.x);
    const int y = static_cast<int>(r.y);
    EXPECT_GT(frame.Count(x, y, x + static_cast<int>(r.width), y + static_cast<int>(r.height), Color::white(),
                          0.35f),
              50);
    // Looks at the full height on both sides of the rectangle, with a pixel of slack for rounding,
    // so ink that spills out sideways is found at any row.
    EXPECT_EQ(frame.Count(0, 0, x - 1, HEIGHT, Color::white(), 0.35f), 0);
    EXPECT_EQ(frame.Count(x + static_cast<int>(r.width) + 1, 0, WIDTH, HEIGHT, Color::white(), 0.35f), 0);
}

TEST_F(UiRendererTest, ScaledCanvasKeepsItsLayoutAtAnyWindowSize)
{
    // The right half of the reference area, on screens of other sizes and shapes.
    const struct
    {
        int width;
        int height;
    } sizes[] = {{200, 150}, {400, 300}, {320, 120}};
    for (const auto& size : sizes)
    {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        Open(size.width, size.height);
        // Each size gets its own camera and canvas after Open, rather than relying on those made
        // for the previous window.
        MakeCamera({0.0f, 0.0f, -10.0f}, BACKGROUND);
        Canvas* canvas = MakeCanvas("Canvas");
        MakeElement<Image>("Right", canvas, {100.0f, 0.0f}, {200.0f, 300.0f}, Color(0.0f, 1.0f, 0.0f));
        const gltest::Image frame = Frame();
        ASSERT_EQ(frame.width, size.width);
        // Matching the width: x keeps its share of the screen at every size.
        EXPECT_TRUE(ColorNear(Color(0.0f, 1.0f, 0.0f), frame.At(size.width * 3 / 4, size.height / 2)));
        // Two pixels either side of the middle pin the image's left edge to the centre line.
        EXPECT_TRUE(ColorNear(Color(0.0f, 1.0f, 0.0f), frame.At(size.width / 2 + 2, size.height / 2)));
        EXPECT_TRUE(ColorNear(BACKGROUND, frame.At(size.width / 2 - 2, size.height / 2)));
    }
}

} // namespace
