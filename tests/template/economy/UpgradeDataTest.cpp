/*
 * Checks the arithmetic of upgrade data without a world or services: the cost of a level, its
 * value with decay and caps, and the texts made from both. The costs run as a table of named
 * cases, built by one helper for formulas and one for entries written by hand. The value and
 * format tests fill their own data object.
 */
#include "template/economy/UpgradeData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using VQGameplay::UpgradeCost;
using VQGameplay::UpgradeData;
using VQGameplay::UpgradeLevelCap;
using VQGameplay::UpgradeValue;

namespace {

struct CostCase
{
    const char* name;
    UpgradeCost cost;
    int level;
    float multiplier;
    std::int64_t expected;

    // GoogleTest finds this by the argument's type and prints the case name instead of the raw
    // bytes of the struct.
    friend void PrintTo(const CostCase& c, std::ostream* os) { *os << c.name; }
};

// Both flags false give the linear formula. No case sets both.
UpgradeCost Formula(bool exponential, bool quadratic, std::int64_t initial, float increase)
{
    UpgradeCost cost;
    cost.exponential = exponential;
    cost.quadratic = quadratic;
    cost.initialValue = initial;
    cost.increaseValue = increase;
    return cost;
}

UpgradeCost Manual(std::vector<float> entries)
{
    UpgradeCost cost;
    cost.manualEntry = std::move(entries);
    return cost;
}

class CostTable : public ::testing::TestWithParam<CostCase>
{
};

TEST_P(CostTable, GivesTheCostOfALevel)
{
    UpgradeData data;
    data.SetUpgradeCostObject(GetParam().cost);
    EXPECT_EQ(data.GetCost(GetParam().level, GetParam().multiplier), GetParam().expected);
}

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();
constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MIN = std::numeric_limits<std::int64_t>::min();

// The linear step is rounded to a whole number first, with halves going to the even neighbour: 10
// + 2 and 10 + 4. The multiplier applies to the whole cost, so 130 * 0.5 gives 65. Entries by hand
// are cut instead, 99.9 to 99. A result beyond 64 bits, such as 100 * 10^30, stops at the limit
// instead of overflowing.
INSTANTIATE_TEST_SUITE_P(
    Formulas, CostTable,
    ::testing::Values(
        CostCase{"Exponential", Formula(true, false, 100, 1.5f), 2, 1.0f, 225},       // 100 * 1.5^2
        CostCase{"Linear", Formula(false, false, 100, 10.0f), 3, 1.0f, 130},          // 3 * 10 + 100
        CostCase{"Quadratic", Formula(false, true, 100, 10.0f), 3, 1.0f, 190},        // 3 * 3 * 10 + 100
        CostCase{"LinearStepHalfDown", Formula(false, false, 10, 2.5f), 1, 1.0f, 12}, // step 2.5 -> 2
        CostCase{"LinearStepHalfUp", Formula(false, false, 10, 3.5f), 1, 1.0f, 14},   // step 3.5 -> 4
        CostCase{"Multiplier", Formula(false, false, 100, 10.0f), 3, 0.5f, 65},
        CostCase{"ManualTruncates", Manual({99.9f}), 0, 1.0f, 99},
        CostCase{"ManualLevel", Manual({10, 20, 30}), 1, 1.0f, 20},
        CostCase{"PastTheTableTheLastEntry", Manual({10, 20, 30}), 7, 1.0f, 30},
        CostCase{"NegativeLevelIndexesZero", Manual({10, 20, 30}), -5, 1.0f, 10},
        CostCase{"OverflowSaturates", Formula(true, false, 100, 10.0f), 30, 1.0f, MAX},
        CostCase{"InfinitySaturates", Manual({INF}), 0, 1.0f, MAX},
        CostCase{"NegativeInfinitySaturates", Manual({-INF}), 0, 1.0f, MIN},
        CostCase{"NaNIsZero", Manual({NaN}), 0, 1.0f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The defaults leave out both the cap and the decay.
UpgradeValue Values(float initial, float increase, float maxValue = 0.0f, float decay = 0.0f)
{
    UpgradeValue value;
    value.initialValue = initial;
    value.increaseValue = increase;
    value.maxValue = maxValue;
    value.decay = decay;
    return value;
}

TEST(UpgradeDataValue, FollowsTheFormulaLessTheDecayPerLevel)
{
    UpgradeData data;
    data.SetUpgradeValueObject(Values(1.0f, 2.0f, 0.0f, 0.5f));
    EXPECT_FLOAT_EQ(data.GetValue(3, true), 1.0f + 2.0f * 3 - 0.5f * 3);
    UpgradeValue manual;
    manual.manualEntry = {5.0f, 6.0f, 8.0f};
    manual.decay = 1.0f;
    data.SetUpgradeValueObject(manual);
    // Level 9 is past the table, so the last entry, 8 at index 2, is used. The decay counts that
    // index and not the level: 8 - 2 = 6, where the level would give -1.
    EXPECT_FLOAT_EQ(data.GetValue(9, true), 8.0f - 1.0f * 2) << "the last entry, with its own index";
}

TEST(UpgradeDataValue, MaxValueZeroNeverCaps)
{
    UpgradeData data;
    data.SetUpgradeValueObject(Values(1.0f, 2.0f, 0.0f));
    EXPECT_FLOAT_EQ(data.GetValue(3, true), 7.0f);
    data.SetUpgradeValueObject(Values(1.0f, 2.0f, 5.0f));
    // The formula gives 1 + 2 * 3 = 7, which the maximum of 5 cuts off.
    EXPECT_FLOAT_EQ(data.GetValue(3, true), 5.0f);
}

TEST(UpgradeDataValue, AnInternalCapStopsTheCappedValue)
{
    UpgradeData data;
    data.SetUpgradeValueObject(Values(0.0f, 1.0f));
    data.SetUpgradeLevelCapObject(UpgradeLevelCap{true, true, 2});
    // The second argument decides whether the level cap counts. With it, level 5 is worked out as
    // level 2 and gives 2; without it the full 5 levels count.
    EXPECT_FLOAT_EQ(data.GetValue(5, true), 2.0f);
    EXPECT_FLOAT_EQ(data.GetValue(5, false), 5.0f);
}

TEST(UpgradeDataFormat, WritesCostAndValueByTheirFormats)
{
    UpgradeData data;
    EXPECT_EQ(data.FormatCost(1234), "$1,234");
    EXPECT_EQ(data.FormatCost(1234567), "$1,234,567");
    EXPECT_EQ(data.FormatValue(12.4f), "12s");
    data.SetValueFormat("x{0}");
    data.SetValueNumberFormat("0.0");
    // 1.25 is exact in a float and goes up to 1.3, so halves in a text are rounded away from zero,
    // unlike the halves in a linear cost step.
    EXPECT_EQ(data.FormatValue(1.25f), "x1.3");
    EXPECT_EQ(data.FormatValue(2.0f), "x2.0");
}

} // namespace
