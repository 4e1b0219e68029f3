#include "engine/ui/RectTransform.h"

#include "UiTestHelpers.h"

#include "engine/core/Transform.h"

#include <gtest/gtest.h>

using namespace engine;
using uitest::UiWorld;

namespace {

void ExpectRect(const Rect& expected, const Rect& actual)
{
    EXPECT_FLOAT_EQ(expected.x, actual.x);
    EXPECT_FLOAT_EQ(expected.y, actual.y);
    EXPECT_FLOAT_EQ(expected.width, actual.width);
    EXPECT_FLOAT_EQ(expected.height, actual.height);
}

RectTransform* MakeRect(Component* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                        Vector2 sizeDelta, Vector2 anchoredPosition)
{
    auto* rect = GameObject::Create("rect", parent->transform())->AddComponent<RectTransform>();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(sizeDelta);
    rect->SetAnchoredPosition(anchoredPosition);
    return rect;
}

struct PlacementCase
{
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect screen;
};

} // namespace

// The canvas is 800 x 450 units at scale 2 on a 1600 x 900 screen; its
// rectangle runs from (-400, -225) to (400, 225) about the screen centre
// (800, 450), so a canvas point p is the screen point (800, 450) + 2p.
TEST(RectTransform, AnchorsAndPivotsPlaceRectanglesUnderACanvasScaler)
{
    const PlacementCase cases[] = {
        // Size 100 x 100 around the centre: 200 x 200 pixels.
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}, {700, 350, 200, 200}},
        // Pivot at (-400 + 10, -225 + 20) = (-390, -205): pixels (20, 40).
        {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {20, 40, 200, 100}},
        // Top-right pivot at (390, 215): pixels (1580, 880), the rect hangs below-left of it.
        {"top-right", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}, {1380, 780, 200, 100}},
        // 800 - 20 by 450 - 40 units, centred.
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {20, 40, 1560, 820}},
        // Full width, 60 units tall, on the bottom edge.
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 60}, {0, 0}, {0, 0, 1600, 120}},
        // Pivot (1, 0) at (50, 0): the rect spans x in [-50, 50], y in [0, 100].
        {"offset pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {100, 100}, {50, 0}, {700, 450, 200, 200}},
    };
    for (const PlacementCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        UiWorld ui;
        Canvas* canvas = ui.MakeCanvas();
        RectTransform* rect =
            MakeRect(canvas, c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.anchoredPosition);
        ExpectRect(c.screen, rect->screenRect());
        // The Transform carries the same layout once the canvases update.
        Canvas::ForceUpdateCanvases();
        const Vector3 pivotWorld = rect->transform()->position();
        EXPECT_FLOAT_EQ(c.screen.x + c.pivot.x * c.screen.width, pivotWorld.x);
        EXPECT_FLOAT_EQ(c.screen.y + c.pivot.y * c.screen.height, pivotWorld.y);
    }
}

TEST(RectTransform, TheCanvasCoversTheScreenInCanvasUnits)
{
    UiWorld ui;
    Canvas* canvas = ui.MakeCanvas();
    ExpectRect({-400, -225, 800, 450}, canvas->rectTransform()->rect());
    ExpectRect({0, 0, 1600, 900}, canvas->rectTransform()->screenRect());
    EXPECT_FLOAT_EQ(2.0f, canvas->transform()->localScale().x);
}

TEST(RectTransform, NestedRectanglesAnchorToTheirParent)
{
    UiWorld ui;
    Canvas* canvas = ui.MakeCanvas();
    // 700 x 400 units, centred: parent rect (-350, -200) to (350, 200).
    RectTransform* panel = MakeRect(canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -50}, {0, 0});
    // Anchored to the middle of the right edge, pivot on its own right edge:
    // x in [300, 350], y in [-10, 10] units.
    RectTransform* badge = MakeRect(panel, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {50, 20}, {0, 0});
    ExpectRect({1400, 430, 100, 40}, badge->screenRect());
    ExpectRect({-50, -10, 50, 20}, badge->rect());

    // Moving the panel moves the badge with it.
    panel->SetAnchoredPosition({-100, 0});
    ExpectRect({1200, 430, 100, 40}, badge->screenRect());
}

TEST(RectTransform, ANewScreenSizeLaysEverythingOutAgain)
{
    UiWorld ui;
    Canvas* canvas = ui.MakeCanvas();
    RectTransform* rect = MakeRect(canvas, {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10});
    ExpectRect({1380, 780, 200, 100}, rect->screenRect());

    // 800 x 450 matches the reference resolution: scale 1.
    Screen::SetSize(800, 450);
    ExpectRect({690, 390, 100, 50}, rect->screenRect());
    ExpectRect({-400, -225, 800, 450}, canvas->rectTransform()->rect());
}

TEST(RectTransform, AnchoredPositionFollowsTheTransformMovedFromOutside)
{
    UiWorld ui;
    Canvas* canvas = ui.MakeCanvas();
    // Bottom-left anchors: the anchor reference is (-400, -225).
    RectTransform* rect = MakeRect(canvas, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {30, 40});
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(-370.0f, rect->transform()->localPosition().x);
    EXPECT_FLOAT_EQ(-185.0f, rect->transform()->localPosition().y);

    // As a tween would: the transform wins and stays exactly where it was put.
    rect->transform()->SetLocalPosition({-300.0f, -200.0f, 5.0f});
    EXPECT_FLOAT_EQ(100.0f, rect->anchoredPosition().x);
    EXPECT_FLOAT_EQ(25.0f, rect->anchoredPosition().y);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(-300.0f, rect->transform()->localPosition().x);
    EXPECT_EQ(-200.0f, rect->transform()->localPosition().y);
    EXPECT_EQ(5.0f, rect->transform()->localPosition().z);
}

TEST(RectTransform, ReparentingKeepsTheWorldPoseOrTheLocalLayout)
{
    UiWorld ui;
    Canvas* canvas = ui.MakeCanvas();
    RectTransform* left = MakeRect(canvas, {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* right = MakeRect(canvas, {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* item = MakeRect(left, {0, 0}, {0, 0}, {0, 0}, {40, 40}, {10, 10});
    ExpectRect({20, 20, 80, 80}, item->screenRect());

    item->transform()->SetParent(right->transform(), true);
    ExpectRect({20, 20, 80, 80}, item->screenRect());

    // Keeping local values keeps the anchored layout: same spot in the right half.
    item->transform()->SetParent(left->transform(), true);
    item->transform()->SetParent(right->transform(), false);
    EXPECT_FLOAT_EQ(10.0f, item->anchoredPosition().x);
    ExpectRect({820, 20, 80, 80}, item->screenRect());
}

TEST(RectTransform, SizeAndOffsetsAgreeWithTheAnchors)
{
    UiWorld ui;
    Canvas* canvas = ui.MakeCanvas();
    RectTransform* rect = MakeRect(canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0});
    EXPECT_FLOAT_EQ(10.0f, rect->offsetMin().x);
    EXPECT_FLOAT_EQ(20.0f, rect->offsetMin().y);
    EXPECT_FLOAT_EQ(-10.0f, rect->offsetMax().x);
    EXPECT_FLOAT_EQ(-20.0f, rect->offsetMax().y);

    // Left margin 30 units: x from 30 to 790 units, i.e. pixels 60 to 1580.
    rect->SetOffsetMin({30, 20});
    ExpectRect({60, 40, 1520, 820}, rect->screenRect());

    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::HORIZONTAL, 300.0f);
    EXPECT_FLOAT_EQ(300.0f, rect->rect().width);
    EXPECT_FLOAT_EQ(-500.0f, rect->sizeDelta().x);
}

TEST(RectTransform, ScreenPointsMapIntoRotatedAndScaledRectangles)
{
    UiWorld ui;
    Canvas* canvas = ui.MakeCanvas();
    Vector2 local;
    ASSERT_TRUE(canvas->rectTransform()->ScreenPointToLocalPoint({800, 450}, local));
    EXPECT_FLOAT_EQ(0.0f, local.x);
    ASSERT_TRUE(canvas->rectTransform()->ScreenPointToLocalPoint({1600, 0}, local));
    EXPECT_FLOAT_EQ(400.0f, local.x);
    EXPECT_FLOAT_EQ(-225.0f, local.y);

    // 200 x 50 units turned a quarter: it now stands upright on screen.
    RectTransform* bar = MakeRect(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 50}, {0, 0});
    bar->transform()->SetLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(bar->ContainsScreenPoint({800, 530}));  // 40 units up: along its length
    EXPECT_FALSE(bar->ContainsScreenPoint({880, 450})); // 40 units right: beyond its half height 25

    // A rectangle scaled to nothing covers nothing.
    bar->transform()->SetLocalScale({0, 0, 1});
    EXPECT_FALSE(bar->ContainsScreenPoint({800, 450}));
    EXPECT_FALSE(bar->ScreenPointToLocalPoint({800, 450}, local));
}

TEST(RectTransform, UnderAPlainTransformTheParentRectangleIsZero)
{
    UiWorld ui;
    GameObject* plain = GameObject::Create("plain");
    plain->transform()->SetPosition({100, 200, 0});
    RectTransform* rect = MakeRect(plain->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {40, 20}, {5, 0});
    ExpectRect({-20, -10, 40, 20}, rect->rect());
    ExpectRect({85, 190, 40, 20}, rect->screenRect());
}
