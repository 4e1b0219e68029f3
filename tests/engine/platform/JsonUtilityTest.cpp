/*
 * Converts small reflected records to JSON text and back and checks the exact text, the values
 * read and the error messages. A record describes its fields in a static Reflect function and is
 * registered under a name at file scope, which happens before the tests run. ToJson and FromJson
 * then work from that description. Failures return false or an empty optional and fill an error
 * string that starts with the path of the offending value, while using a type that was not
 * registered throws instead.
 */
#include "engine/platform/JsonUtility.h"

#include "engine/content/TypeRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using engine::JsonUtility;

namespace {

// Has to stay an aggregate: the tests build elements as {7, -0.25f}, which fills key and then
// value in declaration order.
struct Sample
{
    int32_t key = 0;
    float value = 0.0f;
    static void Reflect(engine::TypeBuilder<Sample>& type)
    {
        type.Field("key", &Sample::key);
        type.Field("value", &Sample::value);
    }
};

struct Base
{
    std::string m_name = "unnamed";
    int32_t m_badge = -1;
    static void Reflect(engine::TypeBuilder<Base>& type)
    {
        type.Field("m_name", &Base::m_name);
        type.Field("m_badge", &Base::m_badge);
    }
};

struct Derived : Base
{
    // Enumerators travel as their number, so A is 0 and B is 1 in the text. Reordering them
    // changes what the expected JSON must contain.
    enum class Kind
    {
        A,
        B,
    };
    float m_speed = 1.5f;
    engine::Vector3 m_position;
    engine::Quaternion m_rotation;
    Kind m_kind = Kind::A;
    uint32_t m_events = 0;
    std::vector<Sample> m_samples;
    static void Reflect(engine::TypeBuilder<Derived>& type)
    {
        // The base fields land in the same flat object ahead of the derived ones, so m_name and
        // m_badge open the expected text.
        type.Base<Base>();
        type.Field("m_speed", &Derived::m_speed);
        type.Field("m_position", &Derived::m_position);
        type.Field("m_rotation", &Derived::m_rotation);
        type.Field("m_kind", &Derived::m_kind);
        type.Field("m_events", &Derived::m_events);
        type.Field("m_samples", &Derived::m_samples);
    }
};

// A record that holds a vector of itself, so the depth of the data is set by the text alone and
// not by the type.
struct Nested
{
    std::vector<Nested> children;
    static void Reflect(engine::TypeBuilder<Nested>& type) { type.Field("children", &Nested::children); }
};

} // namespace

// Without this registration a type with a correct Reflect function is still refused, as the last
// test here shows.
ENGINE_REGISTER_RECORD(Sample, "JsonUtilityTest::Sample");
ENGINE_REGISTER_RECORD(Base, "JsonUtilityTest::Base");
ENGINE_REGISTER_RECORD(Derived, "JsonUtilityTest::Derived");
ENGINE_REGISTER_RECORD(Nested, "JsonUtilityTest::Nested");

TEST(JsonUtility, WritesFieldsByDeclaredNameBaseFirstAndReadsThemBack)
{
    Derived record;
    record.m_name = "Aiden";
    record.m_badge = 2;
    record.m_speed = 0.1f;
    record.m_position = {1.0f, -2.5f, 3.0f};
    record.m_rotation = {0.0f, 0.0f, 0.0f, 1.0f};
    record.m_kind = Derived::Kind::B;
    // Above 2147483647, the largest int32_t, so handling the field as signed anywhere on the way
    // would show up.
    record.m_events = 4000000000u;
    record.m_samples = {{1, 2.0f}, {7, -0.25f}};

    const std::optional<std::string> text = JsonUtility::ToJson(record);
    ASSERT_TRUE(text.has_value());
    // The float 0.1f is written as the short text that reads back as the same float.
    EXPECT_EQ(*text, R"({"m_name":"Aiden","m_badge":2,"m_speed":0.1,"m_position":{"x":1.0,"y":-2.5,"z":3.0},)"
                     R"("m_rotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},"m_kind":1,"m_events":4000000000,)"
                     R"("m_samples":[{"key":1,"value":2.0},{"key":7,"value":-0.25}]})");

    const std::optional<Derived> back = JsonUtility::FromJson<Derived>(*text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->m_name, "Aiden");
    EXPECT_EQ(back->m_badge, 2);
    // Exact comparison is intended: the short text 0.1 has to parse to the very same float, not to
    // a close one.
    EXPECT_EQ(back->m_speed, 0.1f);
    EXPECT_EQ(back->m_position, record.m_position);
    EXPECT_EQ(back->m_kind, Derived::Kind::B);
    EXPECT_EQ(back->m_events, 4000000000u);
    ASSERT_EQ(back->m_samples.size(), 2u);
    EXPECT_EQ(back->m_samples[1].key, 7);
    EXPECT_EQ(back->m_samples[1].value, -0.25f);
}

TEST(JsonUtility, UnknownMembersAreIgnoredAndMissingOnesKeepTheirDefaults)
{
    // Inside m_position only y is given, so x and z keep their defaults of 0 just as absent
    // top-level fields do. The unknown m_extra is skipped even though it holds an array.
    const std::optional<Derived> read =
        JsonUtility::FromJson<Derived>(R"({"m_badge": 3, "m_extra": [1, 2], "m_position": {"y": 4}})");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->m_badge, 3);
    EXPECT_EQ(read->m_name, "unnamed");
    EXPECT_EQ(read->m_speed, 1.5f);
    EXPECT_EQ(read->m_position, engine::Vector3(0.0f, 4.0f, 0.0f));
}

TEST(JsonUtility, ABadTextFailsWholeWithThePlaceAndLeavesTheTargetAlone)
{
    struct Case
    {
        const char* name;
        std::string text;
        // Only the start of the message is compared, so wording after it may change without
        // breaking the case.
        const char* errorStart;
    };
    // Builds 100 objects inside each other, closed in matching order. The text is well-formed JSON
    // whose innermost children array is empty, so only its depth can make the read fail.
    std::string deep;
    for (int i = 0; i < 100; ++i)
    {
        deep += R"({"children":[)";
    }
    for (int i = 0; i < 100; ++i)
    {
        deep += "]}";
    }
    // The number cases fail at different stages. 1e999 does not fit a double, so the parser
    // rejects the text and the path is the root. 1e300 is a fine double but exceeds the largest
    // float, about 3.4e38, so the field is named. 1e3 equals 1000 but is written in floating form,
    // which an integer field does not accept. Array positions in a path count from 0, so the
    // second sample is /m_samples/1.
    const Case cases[] = {
        {"not JSON", R"({"m_badge": )", "/: not JSON"},
        {"not an object", "[1]", "/: expected an object"},
        {"number beyond a double", R"({"m_speed": 1e999})", "/: not JSON"},
        {"wrong kind", R"({"m_name": 5})", "/m_name: expected a string"},
        {"out of range", R"({"m_badge": 3000000000})", "/m_badge: integer out of range"},
        {"negative unsigned", R"({"m_events": -1})", "/m_events: integer out of range"},
        {"float beyond range", R"({"m_speed": 1e300})", "/m_speed: beyond the float range"},
        {"bad element", R"({"m_samples": [{"key": 1}, {"key": "x"}]})",
         "/m_samples/1/key: expected an integer"},
        {"enum out of range", R"({"m_kind": 1e3})", "/m_kind: expected an integer"},
    };
    for (const Case& c : cases)
    {
        Derived target;
        target.m_name = "kept";
        std::string error;
        EXPECT_FALSE(JsonUtility::FromJsonOverwrite(c.text, target, &error)) << c.name;
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        EXPECT_EQ(error.rfind(c.errorStart, 0), 0u) << c.name << ": " << error;
        EXPECT_EQ(target.m_name, "kept") << c.name;
    }
    std::string error;
    EXPECT_FALSE(JsonUtility::FromJson<Nested>(deep, &error).has_value());
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
}

TEST(JsonUtility, NonFiniteNumbersAreNotWritten)
{
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        Derived record;
        // The first element is valid, so the path in the message must point at index 1 and not
        // merely at the array.
        record.m_samples = {{1, 0.0f}, {2, bad}};
        std::string error;
        EXPECT_FALSE(JsonUtility::ToJson(record, false, &error).has_value());
        EXPECT_EQ(error, "/m_samples/1/value: a NaN or infinite number cannot be written");
    }
}

TEST(JsonUtility, AnUnregisteredTypeIsAnApiMisuse)
{
    // Reflect is present and correct here; only the registration is absent. That is treated as a
    // programming mistake and throws, unlike bad data, which is reported through the return value.
    struct Unregistered
    {
        int32_t x = 0;
        static void Reflect(engine::TypeBuilder<Unregistered>& type) { type.Field("x", &Unregistered::x); }
    };
    EXPECT_THROW(JsonUtility::ToJson(Unregistered{}), std::logic_error);
}
