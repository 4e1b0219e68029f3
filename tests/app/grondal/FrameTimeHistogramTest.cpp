/*
 * Checks the histogram's quantiles against those of a sorted copy of the same samples, then its
 * behaviour when empty and with values beyond its range.
 */
#include "FrameTimeHistogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

TEST(FrameTimeHistogram, QuantilesAreWithinOnePercentOfTheExactOnes)
{
    // A fixed seed, so each run draws the same samples.
    std::mt19937 random(7);
    std::lognormal_distribution<double> frameTime(-1.0, 0.6); // about 0.4 ms, a long tail
    std::vector<double> exact;
    FrameTimeHistogram histogram;
    for (int i = 0; i < 200000; ++i)
    {
        const double ms = frameTime(random);
        exact.push_back(ms);
        histogram.Add(ms);
    }
    std::sort(exact.begin(), exact.end());
    for (double q : {0.0, 0.5, 0.95, 1.0})
    {
        SCOPED_TRACE(q);
        // The index is cut to a whole number: for 0.5 it is 0.5 * 199999 = 99999.5, so element
        // 99999.
        const double expected = exact[static_cast<size_t>(q * static_cast<double>(exact.size() - 1))];
        EXPECT_NEAR(histogram.Quantile(q), expected, expected * 0.01);
    }
    EXPECT_EQ(histogram.count(), 200000u);
    // The maximum must be exact, unlike the quantiles, which may be off by 1%.
    EXPECT_EQ(histogram.max(), exact.back());
}

TEST(FrameTimeHistogram, TakesAnyValueAndReportsNothingWithoutFrames)
{
    FrameTimeHistogram histogram;
    EXPECT_EQ(histogram.Quantile(0.5), 0.0);
    // Out of range both ways: counted in the end buckets, never outside the table.
    for (double ms : {0.0, -1.0, 1e-9, 1e9})
        histogram.Add(ms);
    EXPECT_EQ(histogram.count(), 4u);
    EXPECT_EQ(histogram.max(), 1e9);
    // The end buckets answer for what lies beyond them, so the result may be one bucket's ratio
    // away from the limit but no further.
    EXPECT_LE(histogram.Quantile(0.0), FrameTimeHistogram::MIN_MS * FrameTimeHistogram::BUCKET_RATIO);
    EXPECT_GE(histogram.Quantile(1.0), FrameTimeHistogram::MAX_MS / FrameTimeHistogram::BUCKET_RATIO);
}
