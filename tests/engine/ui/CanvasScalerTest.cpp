/*
 * Checks how a scale factor follows from the mode, the reference resolution and the screen size,
 * and when a canvas uses its own factor instead. The first test feeds a bare CanvasScaler from a
 * table and passes the screen size straight to ComputeScaleFactor, so it needs no world. The
 * second takes a UiWorld canvas and disables its scaler to bring out the canvas's own value.
 */
#include "engine/ui/CanvasScaler.h"

#include "UiTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using Mode = CanvasScaler::ScaleMode;
using Match = CanvasScaler::ScreenMatchMode;

TEST(CanvasScaler, ScaleFactorsFollowTheModeAndTheScreen)
{
    struct Case
    {
        const char* name;
        Mode mode;
        Vector2 reference;
        Match match;
        float matchWidthOrHeight;
        float expected;
    };
    // Screen 1600 x 900 against 800 x 600: width ratio 2, height ratio 1.5.
    const Case cases[] = {
        {"constant pixel size",
         Mode::CONSTANT_PIXEL_SIZE,
         {800, 600},
         Match::MATCH_WIDTH_OR_HEIGHT,
         1.0f,
         1.5f},
        {"match width", Mode::SCALE_WITH_SCREEN_SIZE, {800, 600}, Match::MATCH_WIDTH_OR_HEIGHT, 0.0f, 2.0f},
        {"match height", Mode::SCALE_WITH_SCREEN_SIZE, {800, 600}, Match::MATCH_WIDTH_OR_HEIGHT, 1.0f, 1.5f},
        // Halfway in log space: sqrt(2 * 1.5).
        {"match half",
         Mode::SCALE_WITH_SCREEN_SIZE,
         {800, 600},
         Match::MATCH_WIDTH_OR_HEIGHT,
         0.5f,
         std::sqrt(3.0f)},
        {"expand", Mode::SCALE_WITH_SCREEN_SIZE, {800, 600}, Match::EXPAND, 0.0f, 1.5f},
        {"shrink", Mode::SCALE_WITH_SCREEN_SIZE, {800, 600}, Match::SHRINK, 0.0f, 2.0f},
        // A zero reference height counts as ratio 1.
        {"zero reference", Mode::SCALE_WITH_SCREEN_SIZE, {800, 0}, Match::MATCH_WIDTH_OR_HEIGHT, 1.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CanvasScaler scaler;
        scaler.SetUiScaleMode(c.mode);
        // Set in every case, though only the constant pixel size row takes its result from it.
        // "match width" must still give 2, so a scaler that ignored the mode would fail there.
        scaler.SetScaleFactor(1.5f);
        scaler.SetReferenceResolution(c.reference);
        scaler.SetScreenMatchMode(c.match);
        scaler.SetMatchWidthOrHeight(c.matchWidthOrHeight);
        EXPECT_FLOAT_EQ(c.expected, scaler.ComputeScaleFactor(1600.0f, 900.0f));
    }
}

TEST(CanvasScaler, TheCanvasUsesItsScalerWhileItIsEnabled)
{
    uitest::UiWorld ui;
    Canvas* canvas = ui.MakeCanvas();
    // Stored but hidden while the scaler is enabled, which gives 1600 / 800 = 2.
    canvas->SetScaleFactor(4.0f);
    EXPECT_FLOAT_EQ(2.0f, canvas->scaleFactor());

    canvas->GetComponent<CanvasScaler>()->SetEnabled(false);
    EXPECT_FLOAT_EQ(4.0f, canvas->scaleFactor());
    // The rectangle follows the factor now in force: 1600 pixels / 4 = 400 units.
    EXPECT_FLOAT_EQ(400.0f, canvas->rectTransform()->rect().width);

    // Zero and negative scales would divide by zero.
    canvas->SetScaleFactor(0.0f);
    EXPECT_FLOAT_EQ(Canvas::MINIMUM_SCALE_FACTOR, canvas->scaleFactor());
}
