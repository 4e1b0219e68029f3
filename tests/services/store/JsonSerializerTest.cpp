/*
 * Fixes the exact text that JsonSerializer writes and the text it accepts. The writer tests
 * compare whole strings, the reader tests compare the type and value of what was parsed, and the
 * last test feeds the writer's output to the reader to show that floats survive unchanged.
 * Refusals have to come back as an empty result with an error text. Write and Read report an
 * unexpected refusal as a test failure and carry on with a fallback value.
 */
#include "services/store/JsonSerializer.h"
#include "support/FloatBits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using VQCore::Utils::JsonSerializer;
using VQCore::Utils::JsonValue;

namespace {

// The check does not end the test: after a refusal the caller goes on with an empty string, and
// its own comparison fails as well, naming the case.
std::string Write(const JsonValue& value)
{
    std::string error;
    std::optional<std::string> text = JsonSerializer::Serialize(value, &error);
    EXPECT_TRUE(text.has_value()) << error;
    return text.value_or("");
}

// After a failed parse the caller gets a null JsonValue, so TryGet for another type then gives a
// null pointer.
JsonValue Read(std::string_view text)
{
    std::string error;
    std::optional<JsonValue> value = JsonSerializer::Deserialize(text, &error);
    EXPECT_TRUE(value.has_value()) << "text: " << text << " error: " << error;
    return value.value_or(JsonValue());
}

JsonValue List(std::initializer_list<JsonValue> items)
{
    return JsonValue(JsonValue::List(items));
}

// The depth counts the lists, the innermost empty one included: Nested(1) is [] and Nested(3) is
// [[[]]]. The loop starts at 1 because the first list already exists.
JsonValue Nested(int depth)
{
    JsonValue value(JsonValue::List{});
    for (int i = 1; i < depth; ++i)
    {
        value = JsonValue(JsonValue::List{value});
    }
    return value;
}

} // namespace

TEST(JsonSerializer, WritesTheCompactForm)
{
    struct Case
    {
        const char* name;
        JsonValue value;
        const char* text;
    };
    // Listed as b, a, c, so the expected a, b, c cannot come from keeping this order.
    const JsonValue::Table table{
        {"b", JsonValue(1)}, {"a", JsonValue("x")}, {"c", List({JsonValue(1), JsonValue(2)})}};
    const Case cases[] = {
        {"members sorted, comma and space", JsonValue(table), R"({"a":"x", "b":1, "c":[1, 2]})"},
        {"empty table", JsonValue(JsonValue::Table{}), "{}"},
        {"empty list", JsonValue(JsonValue::List{}), "[]"},
        {"null, bools", List({JsonValue(), JsonValue(true), JsonValue(false)}), "[null, true, false]"},
        {"32-bit extremes",
         List({JsonValue(std::numeric_limits<std::int32_t>::min()), JsonValue(2147483647)}),
         "[-2147483648, 2147483647]"},
        // Digits, not a double: 2^53 + 1 would lose its last digit.
        {"64-bit exactly", JsonValue(std::int64_t{9007199254740993}), "9007199254740993"},
        {"64-bit minimum", JsonValue(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Write(c.value), c.text) << c.name;
    }
}

TEST(JsonSerializer, WritesFloatsAsTheShortestDoubleText)
{
    // The float is widened to a double and written with the fewest digits that identify that
    // double. The exponent form has a sign and at least two exponent digits, as in E-05.
    struct Case
    {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {3.0f, "3"},
        {0.5f, "0.5"},
        {-1.25f, "-1.25"},
        {0.0f, "0"},
        // A "." keeps the sign: "-0" would read back as the integer 0.
        {-0.0f, "-0.0"},
        // 0.1f is 0.100000001490116119384765625 exactly; the double's shortest text follows.
        {0.1f, "0.10000000149011612"},
        {16777216.0f, "16777216"},
        // 2^49 has 15 digits (below 1e15): plain digits; 2^50 has 16: exponent form.
        {562949953421312.0f, "562949953421312"},
        {1125899906842624.0f, "1.125899906842624E+15"},
        {-1125899906842624.0f, "-1.125899906842624E+15"},
        {std::numeric_limits<float>::max(), "3.4028234663852886E+38"},
        // 2^-13 = 0.0001220703125 is above 1e-4: plain; 2^-14 is below: exponent form.
        {0.0001220703125f, "0.0001220703125"},
        {0.00006103515625f, "6.103515625E-05"},
        {std::numeric_limits<float>::denorm_min(), "1.401298464324817E-45"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Write(JsonValue(c.value)), c.text) << c.value;
    }
}

TEST(JsonSerializer, EscapesEverythingOutsidePrintableAscii)
{
    // Bytes 0x20 to 0x7E pass through, apart from the quote and the backslash; everything else
    // becomes an escape, so the output is pure ASCII. Above U+FFFF two escapes are needed: U+1F600
    // less 0x10000 is 0xF600, whose upper ten bits 0x3D give d83d and whose lower ten bits 0x200
    // give de00.
    struct Case
    {
        std::string value;
        const char* text;
    };
    // The row with the zero byte passes its length, since the constructor would otherwise stop at
    // that byte and produce an empty string.
    const Case cases[] = {
        {"plain / text ~", R"("plain / text ~")"},
        {"a\"b\\c", R"("a\"b\\c")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("\0\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
        {"\x7f", R"("\u007f")"},
        {"\xc3\xa9", R"("\u00e9")"},               // é
        {"\xe2\x82\xac", R"("\u20ac")"},           // euro sign
        {"\xf0\x9f\x98\x80", R"("\ud83d\ude00")"}, // U+1F600, a surrogate pair
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Write(JsonValue(c.value)), c.text) << c.text;
    }
}

TEST(JsonSerializer, RefusesValuesWithoutJsonText)
{
    struct Case
    {
        const char* name;
        JsonValue value;
    };
    // Some of these bytes have the right bit pattern and are still not UTF-8: c0 af is an overlong
    // form of "/", and ed a0 80 encodes the surrogate U+D800. A member name is held to the same
    // rule as a value.
    const Case cases[] = {
        {"NaN", JsonValue(std::numeric_limits<float>::quiet_NaN())},
        {"infinity", JsonValue(std::numeric_limits<float>::infinity())},
        {"minus infinity in a list",
         List({JsonValue(1), JsonValue(-std::numeric_limits<float>::infinity())})},
        {"bad UTF-8", JsonValue("\xff")},
        {"truncated UTF-8", JsonValue("\xe2\x82")},
        {"UTF-8 surrogate", JsonValue("\xed\xa0\x80")},
        {"bad UTF-8 member name", JsonValue(JsonValue::Table{{"\xc0\xaf", JsonValue(1)}})},
        {"too deep", Nested(JsonSerializer::MAX_DEPTH + 1)},
    };
    for (const Case& c : cases)
    {
        std::string error;
        // Filled beforehand to show that a refusal leaves the caller's string alone, even when it
        // comes late, as with the list whose first element 1 could be written.
        std::string out = "kept";
        EXPECT_FALSE(JsonSerializer::SerializeTo(c.value, out, &error)) << c.name;
        EXPECT_EQ(out, "kept") << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_FALSE(JsonSerializer::IsSerializable(c.value)) << c.name;
    }
    // The cap is inclusive: MAX_DEPTH levels can be written, one more cannot.
    EXPECT_TRUE(JsonSerializer::Serialize(Nested(JsonSerializer::MAX_DEPTH)).has_value());
}

TEST(JsonSerializer, ReadsNumberTokensByTheirText)
{
    using Type = JsonValue::Type;
    // The type follows from the token. A point or an exponent makes a FLOAT, so 3.0 does not turn
    // into an integer; any other number is an INT if it fits 32 bits and a LONG if not, which puts
    // the border between 2147483647 and 2147483648. The reader is wider than standard JSON: it
    // takes leading zeros, a leading plus and ".5".
    struct Case
    {
        const char* text;
        Type type;
        std::int64_t integer; // for INT and LONG
        float real;           // for FLOAT
    };
    const Case cases[] = {
        {"5", Type::INT, 5, 0.0f},
        {"-5", Type::INT, -5, 0.0f},
        {"123456789", Type::INT, 123456789, 0.0f},
        {"1234567890", Type::INT, 1234567890, 0.0f},
        {"2147483647", Type::INT, 2147483647, 0.0f},
        {"-2147483648", Type::INT, -2147483648, 0.0f},
        {"2147483648", Type::LONG, 2147483648, 0.0f},
        {"-2147483649", Type::LONG, -2147483649, 0.0f},
        {"12345678901", Type::LONG, 12345678901, 0.0f},
        {"-9000000000", Type::LONG, -9000000000, 0.0f},
        // Within 32 bits whatever its length.
        {"000000000005", Type::INT, 5, 0.0f},
        {"+7", Type::INT, 7, 0.0f},
        {"9223372036854775807", Type::LONG, 9223372036854775807, 0.0f},
        {"-9223372036854775808", Type::LONG, std::numeric_limits<std::int64_t>::min(), 0.0f},
        {"0.5", Type::FLOAT, 0, 0.5f},
        {"3.0", Type::FLOAT, 0, 3.0f},
        {"-2.5", Type::FLOAT, 0, -2.5f},
        {".5", Type::FLOAT, 0, 0.5f},
        {"1e5", Type::FLOAT, 0, 100000.0f},
        {"1E+3", Type::FLOAT, 0, 1000.0f},
        {"1.5e-3", Type::FLOAT, 0, 1.5e-3f},
        {"1.0E+15", Type::FLOAT, 0, 1.0e15f},
        {"3.4028234663852886E+38", Type::FLOAT, 0, std::numeric_limits<float>::max()},
        // Below the smallest float: rounds to zero, as other readers do.
        {"1e-50", Type::FLOAT, 0, 0.0f},
    };
    for (const Case& c : cases)
    {
        const JsonValue value = Read(c.text);
        // Fatal on purpose: the checks below dereference TryGet, which gives a null pointer for
        // another type.
        ASSERT_EQ(value.type(), c.type) << c.text;
        switch (c.type)
        {
        case Type::INT:
            EXPECT_EQ(*value.TryGet<std::int32_t>(), c.integer) << c.text;
            break;
        case Type::LONG:
            EXPECT_EQ(*value.TryGet<std::int64_t>(), c.integer) << c.text;
            break;
        // Only FLOAT rows come here, as the table holds no other type besides INT and LONG.
        default:
            EXPECT_EQ(*value.TryGet<float>(), c.real) << c.text;
            break;
        }
    }
    // -0.0 compares equal to 0.0, so only the sign bit shows whether the sign was kept.
    EXPECT_TRUE(std::signbit(*Read("-0.0").TryGet<float>()));
}

TEST(JsonSerializer, RejectsMalformedText)
{
    // The byte rows are a lead byte without its continuation (c3 28), an overlong form, a
    // surrogate, and f4 90 80 80, which would be U+110000, one past the last code point. The two
    // 19-digit numbers are each one step outside the 64-bit range. A second value after the first
    // is refused as well, so a text holds exactly one.
    const std::string cases[] = {
        "",
        "   ",
        "{",
        "[1, 2",
        "{\"a\":}",
        "{\"a\" 1}",
        "{\"a\":1,}",
        "[1,]",
        "{'a':1}",
        "{a:1}",
        "nul",
        "tru",
        "\"abc",
        "{} x",
        "1 2",
        "\"\x01\"",
        "\"\\x\"",
        "\"\\u12\"",
        "\"\\u12g4\"",
        "\"\xc3\x28\"",
        "\"\xc0\xaf\"",
        "\"\xed\xa0\x80\"",
        "\"\xf4\x90\x80\x80\"",
        "-",
        "--1",
        "1-2",
        "1e",
        "1.2.3",
        "e5",
        // Beyond 64 bits: an error, not a wrapped value.
        "9223372036854775808",
        "-9223372036854775809",
        "123456789012345678901234567890",
    };
    for (const std::string& text : cases)
    {
        std::string error;
        EXPECT_FALSE(JsonSerializer::Deserialize(text, &error).has_value()) << "text: " << text;
        EXPECT_FALSE(error.empty()) << "text: " << text;
    }
}

// Other writers store floats beyond the float range ("1.0E+39"): such a value reads as the
// nearest finite float and is named in a mend, so one value does not cost the whole text.
TEST(JsonSerializer, AFloatBeyondTheFloatRangeReadsAsTheNearestFiniteFloat)
{
    const float max = std::numeric_limits<float>::max();
    struct Case
    {
        const char* text;
        float value;
    };
    // 1e400 is too large even for a double and still has to end at the largest float. 1e-400 goes
    // the other way and reads as zero.
    const Case cases[] = {
        {"1e39", max},  {"1.0E+39", max},   {"-3.5e38", -max},
        {"1e400", max}, {"-1e99999", -max}, {"1e-400", 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::vector<std::string> mends;
        std::string error;
        const std::optional<JsonValue> value = JsonSerializer::DeserializeMending(c.text, mends, &error);
        ASSERT_TRUE(value.has_value()) << error;
        ASSERT_NE(value->TryGet<float>(), nullptr);
        EXPECT_EQ(*value->TryGet<float>(), c.value);
        // Only a value pulled back into range counts as a mend; rounding a tiny number to zero
        // does not.
        EXPECT_EQ(mends.size(), c.value == 0.0f ? 0u : 1u);
    }
    std::vector<std::string> mends;
    const std::optional<JsonValue> table =
        JsonSerializer::DeserializeMending(R"({"a": 1, "big": 1.0E+39, "b": "x"})", mends);
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->TryGet<JsonValue::Table>()->size(), 3u);
    ASSERT_EQ(mends.size(), 1u);
    // The offset counts from zero: the "1" of 1.0E+39 is the seventeenth character. The message
    // shows the shortest float text, whereas Serialize would write the same value as
    // 3.4028234663852886E+38.
    EXPECT_EQ(mends[0], "number '1.0E+39' at offset 16 is beyond the float range; read as 3.4028235E+38");
    // What is read writes and reads back unchanged.
    const std::optional<std::string> written = JsonSerializer::Serialize(*table);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(JsonSerializer::Serialize(*JsonSerializer::Deserialize(*written)), written);
}

TEST(JsonSerializer, ReadsEscapesAndMendsLoneSurrogates)
{
    struct Case
    {
        const char* text;
        const char* value;
    };
    // A surrogate without its partner becomes U+FFFD (ef bf bd), and what follows it is kept; in
    // the last row only the first of two high surrogates is replaced, because the second one has
    // its partner. The "A" stands in a literal of its own, since directly after \xbd it would be
    // taken as another hex digit.
    const Case cases[] = {
        {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
        {R"("\u00E9\u00e9")", "\xc3\xa9\xc3\xa9"},
        {"\"\xc3\xa9\"", "\xc3\xa9"},
        {R"("\ud83d\ude00")", "\xf0\x9f\x98\x80"},
        {R"("\ud83d")", "\xef\xbf\xbd"},
        {R"("\ude00")", "\xef\xbf\xbd"},
        {R"("\ud83dx")", "\xef\xbf\xbdx"},
        {R"("\ud83d\u0041")", "\xef\xbf\xbd"
                              "A"},
        {R"("\ud83d\ud83d\ude00")", "\xef\xbf\xbd\xf0\x9f\x98\x80"},
    };
    for (const Case& c : cases)
    {
        const JsonValue value = Read(c.text);
        ASSERT_NE(value.TryGet<std::string>(), nullptr) << c.text;
        EXPECT_EQ(*value.TryGet<std::string>(), c.value) << c.text;
    }
    // Built with a length of 3, because the zero byte in the middle would end a plain C string
    // after the "a".
    EXPECT_EQ(*Read(R"("a\u0000b")").TryGet<std::string>(), std::string("a\0b", 3));
}

TEST(JsonSerializer, ReadsStructures)
{
    // Spaces, tabs and line breaks are spread around the tokens to show that they are skipped
    // between any of them.
    const JsonValue value = Read(" {\"a\" : [1, {\"b\":null}, true] ,\n\t\"c\":\"x\", \"c\":\"last\"} ");
    const JsonValue::Table expected{
        {"a", List({JsonValue(1), JsonValue(JsonValue::Table{{"b", JsonValue()}}), JsonValue(true)})},
        {"c", JsonValue("last")}, // a repeated name keeps the last value
    };
    EXPECT_EQ(value, JsonValue(expected));
}

TEST(JsonSerializer, CapsNestingWithoutExhaustingTheStack)
{
    const auto brackets = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(JsonSerializer::Deserialize(brackets(JsonSerializer::MAX_DEPTH)).has_value());
    EXPECT_FALSE(JsonSerializer::Deserialize(brackets(JsonSerializer::MAX_DEPTH + 1)).has_value());
    // Far beyond the cap and never closed. The reader has to give up at the cap, since following
    // each bracket with a nested call could exhaust the stack.
    EXPECT_FALSE(JsonSerializer::Deserialize(std::string(100000, '[')).has_value());
    // Objects have to count towards the cap just as lists do, so the same depth is tried with
    // tables alone.
    std::string objects;
    for (int i = 0; i < 100000; ++i)
    {
        objects += "{\"a\":";
    }
    EXPECT_FALSE(JsonSerializer::Deserialize(objects).has_value());
}

TEST(JsonSerializer, EveryFiniteFloatReadsBackBitForBit)
{
    // Chosen at the edges: both zeros, the smallest and largest magnitudes, the borders of the
    // exponent form, and whole numbers around the integer limits. 16777217 does not fit a float's
    // 24 bits and is already 16777216 in this list.
    std::vector<float> values = {
        0.0f,
        -0.0f,
        1.0f,
        -1.0f,
        0.1f,
        1.0f / 3.0f,
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::denorm_min(),
        -std::numeric_limits<float>::denorm_min(),
        std::nextafter(std::numeric_limits<float>::min(), 0.0f), // largest subnormal
        1e15f,
        1e-5f,
        16777217.0f,
        4294967296.0f,
    };
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937 random(12345);
    while (values.size() < 200000)
    {
        // Each 32-bit number is taken as the bits of a float, which spreads the samples over all
        // exponents. NaN and infinity also turn up that way and are dropped, as they have no JSON
        // text.
        const float candidate = testsupport::FloatOf(static_cast<std::uint32_t>(random()));
        if (std::isfinite(candidate))
        {
            values.push_back(candidate);
        }
    }
    for (const float value : values)
    {
        const std::string text = Write(JsonValue(value));
        float back = 0.0f;
        // A whole float is written without a point and reads back as INT or LONG (1.0f as "1"), so
        // the value is fetched with ToFloat, which converts, and not with TryGet<float>.
        ASSERT_TRUE(Read(text).ToFloat(back)) << text;
        // Compares bits, because -0.0 and 0.0 are equal as floats.
        ASSERT_EQ(testsupport::BitsOf(back), testsupport::BitsOf(value)) << text;
    }
}
