/*
 * Turns objects into JSON text and back by walking the fields their TypeInfo lists. Writer and
 * Reader mirror each other: Record goes through the fields and calls Value, which switches on the
 * kind and calls itself for list elements and Record for nested records. Each step down extends
 * the path, and the first failure stores it with a reason in `fault` and ends the walk through a
 * chain of false returns; Report then makes the message. Curves, references and assets have no
 * JSON form here: the writer omits them as fields and the reader leaves them as they are.
 */
#include "engine/platform/JsonUtility.h"

#include "engine/content/TypeInfo.h"
#include "engine/math/FloatText.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// The reason a write or read stopped, with the JSON path of the value.
struct Fault
{
    // Empty for the top object, which Report shows as "/".
    std::string path;
    std::string problem;
};

// From "", the key "items" gives "/items", and index 2 below that gives "/items/2".
std::string Child(const std::string& path, std::string_view key)
{
    return path + "/" + std::string(key);
}

std::string Child(const std::string& path, size_t index)
{
    return path + "/" + std::to_string(index);
}

// The float's shortest round-trip text, held as the double of that text, so the written number
// is the short one and reads back as the same float.
Json FloatJson(float value)
{
    // 0.1f widened directly would be written as 0.10000000149011612; going through the text "0.1"
    // gives the double that prints as 0.1.
    double shortest = 0.0;
    FloatText::Parse(FloatText::ShortestGeneral(value), shortest);
    return Json(shortest);
}

// One Writer serves one ToJson call; `fault` has meaning only after Record has returned false.
class Writer
{
public:
    bool Record(const TypeInfo& type, const void* object, Json& out, const std::string& path)
    {
        // Set before the loop, so a type without fields gives {} and not null.
        out = Json::object();
        for (const FieldInfo& field : type.fields())
        {
            // address takes a non-const pointer, but the writer only reads through it.
            const void* value = field.address(const_cast<void*>(object));
            Json member;
            if (!Value(*field.type, value, member, Child(path, field.name)))
            {
                return false;
            }
            // A discarded member is Value's sign for a kind without a JSON form; the field is then
            // left out altogether.
            if (!member.is_discarded())
            {
                // ordered_json keeps insertion order, so the text follows the order of the type's
                // fields.
                out[field.name] = std::move(member);
            }
        }
        return true;
    }

    Fault fault;

private:
    // JSON has no such numbers, and the library would write null for them without an error, so
    // they are stopped here with their path.
    bool Finite(double value, const std::string& path)
    {
        if (!std::isfinite(value))
        {
            fault = {path, "a NaN or infinite number cannot be written"};
            return false;
        }
        return true;
    }

    // The names set how many values are read, so `values` must hold at least as many, in the same
    // order. A NaN in the second one of a vector at "/pos" is reported as "/pos/y".
    bool Floats(const float* values, std::initializer_list<const char*> names, Json& out,
                const std::string& path)
    {
        out = Json::object();
        size_t i = 0;
        for (const char* name : names)
        {
            if (!Finite(values[i], Child(path, name)))
            {
                return false;
            }
            out[name] = FloatJson(values[i++]);
        }
        return true;
    }

    // The casts rely on `kind` matching the C++ type that `value` points to; nothing here checks
    // it.
    bool Value(const ValueType& type, const void* value, Json& out, const std::string& path)
    {
        switch (type.kind)
        {
        case ValueKind::BOOL:
            out = *static_cast<const bool*>(value);
            return true;
        case ValueKind::INT32:
            out = *static_cast<const int32_t*>(value);
            return true;
        case ValueKind::INT64:
            out = *static_cast<const int64_t*>(value);
            return true;
        case ValueKind::UINT32:
            out = *static_cast<const uint32_t*>(value);
            return true;
        case ValueKind::FLOAT:
        {
            const float number = *static_cast<const float*>(value);
            out = FloatJson(number);
            // Checking after the write does no harm, because a false return makes ToJson give up
            // the whole result.
            return Finite(number, path);
        }
        case ValueKind::DOUBLE:
            out = *static_cast<const double*>(value);
            return Finite(*static_cast<const double*>(value), path);
        case ValueKind::STRING:
            out = *static_cast<const std::string*>(value);
            return true;
        case ValueKind::VECTOR2:
        {
            const auto& v = *static_cast<const Vector2*>(value);
            const float values[] = {v.x, v.y};
            return Floats(values, {"x", "y"}, out, path);
        }
        case ValueKind::VECTOR3:
        {
            const auto& v = *static_cast<const Vector3*>(value);
            const float values[] = {v.x, v.y, v.z};
            return Floats(values, {"x", "y", "z"}, out, path);
        }
        case ValueKind::VECTOR4:
        {
            const auto& v = *static_cast<const Vector4*>(value);
            const float values[] = {v.x, v.y, v.z, v.w};
            return Floats(values, {"x", "y", "z", "w"}, out, path);
        }
        case ValueKind::QUATERNION:
        {
            const auto& q = *static_cast<const Quaternion*>(value);
            const float values[] = {q.x, q.y, q.z, q.w};
            return Floats(values, {"x", "y", "z", "w"}, out, path);
        }
        case ValueKind::COLOR:
        {
            const auto& c = *static_cast<const Color*>(value);
            const float values[] = {c.r, c.g, c.b, c.a};
            return Floats(values, {"r", "g", "b", "a"}, out, path);
        }
        case ValueKind::RECT:
        {
            const auto& r = *static_cast<const Rect*>(value);
            const float values[] = {r.x, r.y, r.width, r.height};
            return Floats(values, {"x", "y", "width", "height"}, out, path);
        }
        case ValueKind::VECTOR2_INT:
        {
            const auto& v = *static_cast<const Vector2Int*>(value);
            out = Json::object({{"x", v.x}, {"y", v.y}});
            return true;
        }
        case ValueKind::VECTOR3_INT:
        {
            const auto& v = *static_cast<const Vector3Int*>(value);
            out = Json::object({{"x", v.x}, {"y", v.y}, {"z", v.z}});
            return true;
        }
        case ValueKind::ENUM:
            out = EnumNumber(type, value);
            return true;
        case ValueKind::LIST:
        {
            out = Json::array();
            // size and at take a non-const pointer; the list is not changed.
            void* list = const_cast<void*>(value);
            const size_t count = type.size(list);
            for (size_t i = 0; i < count; ++i)
            {
                Json item;
                if (!Value(*type.element, type.at(list, i), item, Child(path, i)))
                {
                    return false;
                }
                // An element without a JSON form becomes null instead of being left out, so
                // element i stays at index i. A list of three references is written as [null,
                // null, null].
                out.push_back(item.is_discarded() ? Json() : std::move(item));
            }
            return true;
        }
        case ValueKind::BOOL_LIST:
        {
            out = Json::array();
            // std::vector<bool> packs its items as bits, so there is no address to hand to Value
            // as in a LIST; each item is copied out as a bool.
            for (bool item : *static_cast<const std::vector<bool>*>(value))
            {
                out.push_back(item);
            }
            return true;
        }
        case ValueKind::RECORD:
        {
            const TypeInfo* record = TypeRegistry::Instance().Find(std::type_index(*type.cppType));
            return record != nullptr && Record(*record, value, out, path);
        }
        case ValueKind::CURVE:
        case ValueKind::REF:
        case ValueKind::ASSET:
            // The library's marker for a value to drop. Record and LIST each test for it and must
            // go on doing so, since it is not a value to write out.
            out = Json(nlohmann::json::value_t::discarded);
            return true;
        }
        return true;
    }

    // Picks the width to read from enumMin and enumMax, so these must be the limits of the
    // underlying type and not of the named values; too wide a read would take in bytes beside the
    // enum.
    static int64_t EnumNumber(const ValueType& type, const void* value)
    {
        // The enum's bytes, widened by the sign of its underlying range.
        int64_t number = 0;
        // The sign matters for the same byte: 0xFF is -1 when the range is -128..127 and 255 when
        // it is 0..255.
        if (type.enumMin < 0)
        {
            if (type.enumMax <= std::numeric_limits<int8_t>::max())
                number = *static_cast<const int8_t*>(value);
            else if (type.enumMax <= std::numeric_limits<int16_t>::max())
                number = *static_cast<const int16_t*>(value);
            else if (type.enumMax <= std::numeric_limits<int32_t>::max())
                number = *static_cast<const int32_t*>(value);
            else
                number = *static_cast<const int64_t*>(value);
        }
        else
        {
            if (type.enumMax <= std::numeric_limits<uint8_t>::max())
                number = *static_cast<const uint8_t*>(value);
            else if (type.enumMax <= std::numeric_limits<uint16_t>::max())
                number = *static_cast<const uint16_t*>(value);
            else if (type.enumMax <= std::numeric_limits<uint32_t>::max())
                number = *static_cast<const uint32_t*>(value);
            else
                number = *static_cast<const int64_t*>(value);
        }
        return number;
    }
};

// Writes straight into the target as it goes, so after a failure the fields read before it keep
// their new values.
class Reader
{
public:
    bool Record(const TypeInfo& type, void* object, const Json& json, const std::string& path)
    {
        if (!json.is_object())
        {
            return Fail(path, "expected an object");
        }
        // Going by the type's fields and not by the JSON members means that a missing member
        // leaves its field unchanged and an unknown one is ignored. A null member is not missing:
        // for an INT32 field it fails as "expected an integer".
        for (const FieldInfo& field : type.fields())
        {
            const auto member = json.find(field.name);
            if (member != json.end() &&
                !Value(*field.type, field.address(object), *member, Child(path, field.name)))
            {
                return false;
            }
        }
        return true;
    }

    Fault fault;

private:
    bool Fail(const std::string& path, std::string problem)
    {
        fault = {path, std::move(problem)};
        return false;
    }

    // Accepts only what the library parsed as an integer, so 3.0 and 1e3 fail although their
    // values are whole. Callers need min to be zero or less and max zero or more.
    bool Integer(const Json& json, int64_t min, int64_t max, int64_t& out, const std::string& path)
    {
        // The parser stores integers without a minus sign as unsigned, so most valid input comes
        // this way. They cannot be below a min of zero or less, so only max is tested.
        if (json.is_number_unsigned())
        {
            const uint64_t number = json.get<uint64_t>();
            // Compared as unsigned, before the cast: 9223372036854775808 would not fit an int64_t
            // and is refused here even for INT64.
            if (number > static_cast<uint64_t>(max))
            {
                return Fail(path, "integer out of range");
            }
            out = static_cast<int64_t>(number);
            return true;
        }
        if (json.is_number_integer())
        {
            const int64_t number = json.get<int64_t>();
            // Negative numbers arrive here. For UINT32, min is 0, so -1 is out of range.
            if (number < min || number > max)
            {
                return Fail(path, "integer out of range");
            }
            out = number;
            return true;
        }
        return Fail(path, "expected an integer");
    }

    bool Number(const Json& json, double& out, const std::string& path)
    {
        // Integers count as numbers too, so 1 is accepted for a float or double field.
        if (!json.is_number())
        {
            return Fail(path, "expected a number");
        }
        out = json.get<double>();
        return std::isfinite(out) || Fail(path, "not a finite number");
    }

    bool Float(const Json& json, float& out, const std::string& path)
    {
        double number = 0.0;
        if (!Number(json, number, path))
        {
            return false;
        }
        // Must come before the cast, because converting a double outside the float range is
        // undefined; 1e39 stops here.
        if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max()))
        {
            return Fail(path, "beyond the float range");
        }
        out = static_cast<float>(number);
        return true;
    }

    // Members of an object by name; missing members keep their value.
    bool Floats(const Json& json, std::initializer_list<std::pair<const char*, float*>> members,
                const std::string& path)
    {
        if (!json.is_object())
        {
            return Fail(path, "expected an object");
        }
        for (const auto& [name, target] : members)
        {
            const auto member = json.find(name);
            // Targets are written one by one: if "y" is wrong, "x" already has its new value.
            if (member != json.end() && !Float(*member, *target, Child(path, name)))
            {
                return false;
            }
        }
        return true;
    }

    bool Ints(const Json& json, std::initializer_list<std::pair<const char*, int32_t*>> members,
              const std::string& path)
    {
        if (!json.is_object())
        {
            return Fail(path, "expected an object");
        }
        for (const auto& [name, target] : members)
        {
            const auto member = json.find(name);
            int64_t number = 0;
            if (member != json.end())
            {
                // The int32_t limits make sure that the cast below loses nothing.
                if (!Integer(*member, std::numeric_limits<int32_t>::min(),
                             std::numeric_limits<int32_t>::max(), number, Child(path, name)))
                {
                    return false;
                }
                *target = static_cast<int32_t>(number);
            }
        }
        return true;
    }

    bool Value(const ValueType& type, void* value, const Json& json, const std::string& path)
    {
        // Shared by the integer and enum cases, and declared here because a case label may not
        // jump past an initialised variable in the same scope.
        int64_t number = 0;
        switch (type.kind)
        {
        case ValueKind::BOOL:
            if (!json.is_boolean())
            {
                return Fail(path, "expected true or false");
            }
            *static_cast<bool*>(value) = json.get<bool>();
            return true;
        case ValueKind::INT32:
            if (!Integer(json, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                         number, path))
            {
                return false;
            }
            *static_cast<int32_t*>(value) = static_cast<int32_t>(number);
            return true;
        case ValueKind::INT64:
            if (!Integer(json, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(),
                         number, path))
            {
                return false;
            }
            *static_cast<int64_t*>(value) = number;
            return true;
        case ValueKind::UINT32:
            if (!Integer(json, 0, std::numeric_limits<uint32_t>::max(), number, path))
            {
                return false;
            }
            *static_cast<uint32_t*>(value) = static_cast<uint32_t>(number);
            return true;
        case ValueKind::FLOAT:
            // Float stores the result only after its checks, so a wrong value leaves this field as
            // it was. The same goes for Number below.
            return Float(json, *static_cast<float*>(value), path);
        case ValueKind::DOUBLE:
            return Number(json, *static_cast<double*>(value), path);
        case ValueKind::STRING:
            if (!json.is_string())
            {
                return Fail(path, "expected a string");
            }
            *static_cast<std::string*>(value) = json.get<std::string>();
            return true;
        case ValueKind::VECTOR2:
        {
            auto& v = *static_cast<Vector2*>(value);
            return Floats(json, {{"x", &v.x}, {"y", &v.y}}, path);
        }
        case ValueKind::VECTOR3:
        {
            auto& v = *static_cast<Vector3*>(value);
            return Floats(json, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}}, path);
        }
        case ValueKind::VECTOR4:
        {
            auto& v = *static_cast<Vector4*>(value);
            return Floats(json, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}, {"w", &v.w}}, path);
        }
        case ValueKind::QUATERNION:
        {
            auto& q = *static_cast<Quaternion*>(value);
            return Floats(json, {{"x", &q.x}, {"y", &q.y}, {"z", &q.z}, {"w", &q.w}}, path);
        }
        case ValueKind::COLOR:
        {
            auto& c = *static_cast<Color*>(value);
            return Floats(json, {{"r", &c.r}, {"g", &c.g}, {"b", &c.b}, {"a", &c.a}}, path);
        }
        case ValueKind::RECT:
        {
            auto& r = *static_cast<Rect*>(value);
            return Floats(json, {{"x", &r.x}, {"y", &r.y}, {"width", &r.width}, {"height", &r.height}}, path);
        }
        case ValueKind::VECTOR2_INT:
        {
            auto& v = *static_cast<Vector2Int*>(value);
            return Ints(json, {{"x", &v.x}, {"y", &v.y}}, path);
        }
        case ValueKind::VECTOR3_INT:
        {
            auto& v = *static_cast<Vector3Int*>(value);
            return Ints(json, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}}, path);
        }
        case ValueKind::ENUM:
            // Only the range is checked, so a number inside it that has no named enumerator is
            // accepted.
            if (!Integer(json, type.enumMin, type.enumMax, number, path))
            {
                return false;
            }
            type.setEnum(value, number);
            return true;
        case ValueKind::LIST:
        {
            if (!json.is_array())
            {
                return Fail(path, "expected an array");
            }
            // Sized before the elements are read, since at(i) needs a place for each. For [1, 2,
            // "x"] in a list of integers, the first two are stored and the walk stops at index 2,
            // with the list already resized.
            type.resize(value, json.size());
            for (size_t i = 0; i < json.size(); ++i)
            {
                if (!Value(*type.element, type.at(value, i), json[i], Child(path, i)))
                {
                    return false;
                }
            }
            return true;
        }
        case ValueKind::BOOL_LIST:
        {
            if (!json.is_array())
            {
                return Fail(path, "expected an array");
            }
            type.resize(value, json.size());
            for (size_t i = 0; i < json.size(); ++i)
            {
                // Checked here and not through Value, because a packed bit has no address to pass
                // on; setBoolAt writes it by index for the same reason.
                if (!json[i].is_boolean())
                {
                    return Fail(Child(path, i), "expected true or false");
                }
                type.setBoolAt(value, i, json[i].get<bool>());
            }
            return true;
        }
        case ValueKind::RECORD:
        {
            const TypeInfo* record = TypeRegistry::Instance().Find(std::type_index(*type.cppType));
            return record != nullptr && Record(*record, value, json, path);
        }
        // Accepts whatever JSON stands here, including the nulls that Writer puts into lists, and
        // keeps the present value.
        case ValueKind::CURVE:
        case ValueKind::REF:
        case ValueKind::ASSET:
            return true;
        }
        return true;
    }
};

// Makes one line such as "/items/2: expected a number". Callers may pass a null error when they
// need only the result.
void Report(const Fault& fault, std::string* error)
{
    if (error != nullptr)
    {
        *error = (fault.path.empty() ? std::string("/") : fault.path) + ": " + fault.problem;
    }
}

} // namespace

// `object` must be of the type that `type` describes, because the fields are reached through it
// without a check.
std::optional<std::string> JsonUtility::ToJson(const TypeInfo& type, const void* object, bool prettyPrint,
                                               std::string* error)
{
    Writer writer;
    Json json;
    if (!writer.Record(type, object, json, ""))
    {
        Report(writer.fault, error);
        return std::nullopt;
    }
    try
    {
        // An indent of 4 spreads the text over lines, and -1 puts it all on one. dump is also
        // where strings are checked: it throws on bytes that are not UTF-8, and by then the path
        // is no longer known, so the report names the top.
        return json.dump(prettyPrint ? 4 : -1);
    } catch (const Json::type_error&)
    {
        Report({"", "a string is not UTF-8"}, error);
        return std::nullopt;
    }
}

bool JsonUtility::FromJsonOverwrite(std::string_view text, const TypeInfo& type, void* object,
                                    std::string* error)
{
    // Tested before parsing, so an oversized text costs no parsing work; one of exactly the limit
    // is accepted.
    if (text.size() > MAX_TEXT_BYTES)
    {
        Report({"", "the text is larger than " + std::to_string(MAX_TEXT_BYTES) + " bytes"}, error);
        return false;
    }
    // Returning false from the callback only drops the value and lets parsing go on. Without the
    // flag, values nested too deep would vanish and the rest would be read as if complete.
    bool tooDeep = false;
    const Json::parser_callback_t limitDepth = [&tooDeep](int depth, Json::parse_event_t, Json&) {
        if (depth > MAX_DEPTH)
        {
            tooDeep = true;
            return false;
        }
        return true;
    };
    Json json;
    try
    {
        // Empty text throws as well and is reported as not JSON. Text that is both malformed and
        // too deep gets that message too, since the exception comes before the depth test.
        json = Json::parse(text.begin(), text.end(), limitDepth);
    }
    // Malformed text, and numbers too large for a double (out_of_range).
    catch (const Json::exception& parseError)
    {
        Report({"", std::string("not JSON: ") + parseError.what()}, error);
        return false;
    }
    // Up to this point the target object has not been touched, so a failure in size, syntax or
    // depth leaves it as it was.
    if (tooDeep)
    {
        Report({"", "nested deeper than " + std::to_string(MAX_DEPTH) + " levels"}, error);
        return false;
    }
    Reader reader;
    // The top value must be an object: the text [] is valid JSON but ends as "/: expected an
    // object".
    if (!reader.Record(type, object, json, ""))
    {
        Report(reader.fault, error);
        return false;
    }
    return true;
}

} // namespace engine
