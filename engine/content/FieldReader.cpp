/*
 * Walks a parsed JSON value alongside the type descriptions of C++ fields and stores the result
 * through untyped pointers. ReadFields looks up each JSON key as a field and hands it to
 * ReadValue, which switches on the field's kind and recurses for lists and records. The JSON path
 * grows by one step at each level, so when a check fails, Fail throws with the exact spot.
 * References resolve through the id table of the current file or through the database, which may
 * load another resource in the middle of a read. Values are stored as they are read, so an
 * exception leaves the fields set before it changed.
 */
#include "engine/content/FieldReader.h"

#include "engine/content/ContentDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/content/TypeInfo.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/ColorUtility.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace engine {

using nlohmann::json;

namespace {

// Counted in bytes of the written form, quotes and escapes included. Describe cuts at this length
// and then adds "...", so a description has at most 63 bytes.
constexpr size_t MAX_DESCRIBED_LENGTH = 60;

// Values inside this many objects or arrays are shown as {...} or [...].
constexpr int MAX_DESCRIBED_DEPTH = 2;

// Writes a value as the file spells it, but never much more than MAX_DESCRIBED_LENGTH
// characters and never deeper than MAX_DESCRIBED_DEPTH, however large the value is. A string
// cut inside a character shows U+FFFD for it.
void DescribeInto(const json& value, std::string& out, int depth)
{
    // One byte past the limit is enough: Describe only needs to see that the text is too long to
    // know it must cut it.
    if (out.size() > MAX_DESCRIBED_LENGTH)
        return;
    if (value.is_string())
    {
        const std::string& text = value.get_ref<const std::string&>();
        // Copying at most 61 bytes keeps a huge string cheap, and since quotes are added the
        // result still exceeds the limit, so Describe marks it as cut. The copy may end inside a
        // UTF-8 character, on which dump would throw by default; the replace handler prevents
        // that.
        out += json(text.substr(0, MAX_DESCRIBED_LENGTH + 1))
                   .dump(-1, ' ', false, json::error_handler_t::replace);
        return;
    }
    if (!value.is_structured())
    {
        out += value.dump(-1, ' ', false, json::error_handler_t::replace);
        return;
    }
    const bool object = value.is_object();
    // An empty container is exempt and prints as {} or [], which is shorter than the ellipsis
    // form. For [[[1]]] the outer two arrays are at depths 0 and 1 and the third at depth 2,
    // giving [[[...]]].
    if (depth >= MAX_DESCRIBED_DEPTH && !value.empty())
    {
        out += object ? "{...}" : "[...]";
        return;
    }
    out += object ? '{' : '[';
    bool first = true;
    // If the length stops the loop early, the bracket added below lands beyond the limit and
    // Describe cuts it off again, so a shortened value doesn't look complete.
    for (auto it = value.begin(); it != value.end() && out.size() <= MAX_DESCRIBED_LENGTH; ++it)
    {
        if (!first)
            out += ',';
        first = false;
        if (object)
        {
            out += json(it.key().substr(0, MAX_DESCRIBED_LENGTH + 1))
                       .dump(-1, ' ', false, json::error_handler_t::replace);
            out += ':';
        }
        DescribeInto(it.value(), out, depth + 1);
    }
    out += object ? '}' : ']';
}

// Only for REF and ASSET types; the other kinds leave `target` null.
std::string DescribeTarget(const ValueType& type)
{
    return TypeRegistry::DisplayName(*type.target);
}

} // namespace

// The database and the id table are held by reference and pointer, not copied, so both must
// outlive the reader.
FieldReader::FieldReader(ContentDatabase& database, std::string file, const IdTable* ids)
    : m_database(database), m_file(std::move(file)), m_ids(ids)
{}

// Never returns. The checks in this file rely on that: after a failed test they carry on without a
// return, often straight into using the pointer or value just tested.
void FieldReader::Fail(const std::string& path, const std::string& problem) const
{
    throw ContentError(m_file, path, problem);
}

// Escaping in a single pass keeps the '~' of an inserted "~1" from being escaped again. Path
// "/fields" with key "a/b~c" gives "/fields/a~1b~0c".
std::string FieldReader::Child(const std::string& path, std::string_view key)
{
    // JSON pointer escapes: '~' is "~0", '/' is "~1".
    std::string out = path;
    out += '/';
    for (char c : key)
    {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// Digits need no escaping, so the index is appended directly.
std::string FieldReader::Child(const std::string& path, size_t index)
{
    return path + "/" + std::to_string(index);
}

std::string FieldReader::Describe(const json& value)
{
    std::string text;
    DescribeInto(value, text, 0);
    if (text.size() > MAX_DESCRIBED_LENGTH)
        text = text.substr(0, MAX_DESCRIBED_LENGTH) + "...";
    return text;
}

// The message, including Describe, is built only on a mismatch, so valid content doesn't pay for
// it.
void FieldReader::ExpectObject(const json& value, const std::string& path, std::string_view what) const
{
    if (!value.is_object())
        Fail(path, "expected " + std::string(what) + " (a JSON object), got " + Describe(value));
}

// Rejects unknown keys but doesn't notice missing ones; callers test for those with contains().
// The value must already be known to be an object, because it.key() throws on anything else.
void FieldReader::CheckKeys(const json& object, std::initializer_list<std::string_view> allowed,
                            const std::string& path) const
{
    for (auto it = object.begin(); it != object.end(); ++it)
    {
        bool known = false;
        for (std::string_view key : allowed)
            known = known || key == it.key();
        if (known)
            continue;
        // For allowed keys a and b this builds "a", "b", each name in quotes.
        std::string list;
        for (std::string_view key : allowed)
            list += (list.empty() ? "\"" : ", \"") + std::string(key) + "\"";
        Fail(Child(path, it.key()), "unknown key \"" + it.key() + "\" (expected " + list + ")");
    }
}

// `object` must point to an instance of the type that `type` describes, since nothing here can
// verify an untyped pointer. Fields are set in the iteration order of the JSON object, not in the
// order they were registered.
void FieldReader::ReadFields(const TypeInfo& type, void* object, const json& fields,
                             const std::string& path) const
{
    ExpectObject(fields, path, "the fields of " + type.name());
    for (auto it = fields.begin(); it != fields.end(); ++it)
    {
        const FieldInfo* field = type.FindField(it.key());
        // A misspelt name would otherwise leave the field silently at its old value.
        if (field == nullptr)
            Fail(Child(path, it.key()), type.name() + " has no field \"" + it.key() + "\"");
        ReadValue(*field->type, field->address(object), it.value(), Child(path, it.key()));
    }
}

// Requires min <= 0 <= max, which holds for the ranges passed in this file: the unsigned branch
// doesn't look at min, and a negative max would turn into a huge number in its cast.
int64_t FieldReader::ReadInteger(const json& value, const std::string& path, int64_t min, int64_t max) const
{
    // The parser stores non-negative integers as unsigned. Comparing before the cast to int64_t
    // matters, because a number above the int64_t maximum would come out negative and could pass
    // as in range. For an INT32 field, 3000000000 exceeds 2147483647 and fails here.
    if (value.is_number_unsigned())
    {
        const uint64_t number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(max))
            Fail(path, Describe(value) + " is out of range (at most " + std::to_string(max) + ")");
        return static_cast<int64_t>(number);
    }
    // Numbers written with a fraction or exponent are stored as floating point, so 2.0 is refused
    // even though its value is whole.
    if (!value.is_number_integer())
        Fail(path, "expected an integer, got " + Describe(value));
    const int64_t number = value.get<int64_t>();
    if (number < min || number > max)
    {
        Fail(path, Describe(value) + " is out of range (" + std::to_string(min) + " to " +
                       std::to_string(max) + ")");
    }
    return number;
}

// Integers are accepted as well, so 1 and 1.0 both work for float and double fields.
double FieldReader::ReadNumber(const json& value, const std::string& path) const
{
    if (!value.is_number())
        Fail(path, "expected a number, got " + Describe(value));
    return value.get<double>();
}

// 1e39 is above the float maximum of about 3.4e38 and is refused; a number too small for a float
// is not an error and may become zero.
float FieldReader::ReadFloat(const json& value, const std::string& path) const
{
    const double number = ReadNumber(value, path);
    // Converting a double beyond the float range is undefined; say so instead.
    if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max()))
        Fail(path, Describe(value) + " is out of range for a float");
    return static_cast<float>(number);
}

// The reference points into the JSON value, so it is valid only while that document exists and
// isn't modified.
const std::string& FieldReader::ReadString(const json& value, const std::string& path) const
{
    if (!value.is_string())
        Fail(path, "expected a string, got " + Describe(value));
    return value.get_ref<const std::string&>();
}

bool FieldReader::ReadBool(const json& value, const std::string& path) const
{
    if (!value.is_boolean())
        Fail(path, "expected true or false, got " + Describe(value));
    return value.get<bool>();
}

// The array must have exactly `count` elements; `shape` is only the wording for the error. Each
// element gets its own path, so a bad y in "/fields/m_pos" is reported at "/fields/m_pos/1". `out`
// needs room for `count` values.
template <typename T>
void FieldReader::ReadFloats(T* out, size_t count, const json& value, const std::string& path,
                             const char* shape) const
{
    if (!value.is_array() || value.size() != count)
        Fail(path, std::string("expected ") + shape + ", got " + Describe(value));
    for (size_t i = 0; i < count; ++i)
        out[i] = ReadFloat(value[i], Child(path, i));
}

template <typename T>
void FieldReader::ReadInts(T* out, size_t count, const json& value, const std::string& path,
                           const char* shape) const
{
    if (!value.is_array() || value.size() != count)
        Fail(path, std::string("expected ") + shape + ", got " + Describe(value));
    for (size_t i = 0; i < count; ++i)
    {
        // The bounds passed are those of T, so the narrowing cast can't change the number.
        out[i] = static_cast<T>(ReadInteger(value[i], Child(path, i), std::numeric_limits<T>::min(),
                                            std::numeric_limits<T>::max()));
    }
}

// `value` must point to storage of the C++ type that `type` was made for, because the static_casts
// below are unchecked.
void FieldReader::ReadValue(const ValueType& type, void* value, const json& in, const std::string& path) const
{
    // Vectors, colours and the like are gathered here first and assigned only when complete, so a
    // bad component leaves the target value untouched.
    float f[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int i[3] = {0, 0, 0};
    switch (type.kind)
    {
    case ValueKind::BOOL:
        *static_cast<bool*>(value) = ReadBool(in, path);
        return;
    case ValueKind::INT32:
        *static_cast<int32_t*>(value) = static_cast<int32_t>(
            ReadInteger(in, path, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
        return;
    case ValueKind::INT64:
        *static_cast<int64_t*>(value) =
            ReadInteger(in, path, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
        return;
    // With a minimum of 0, a value such as -1 is stored as signed, reaches the range test in
    // ReadInteger and fails there.
    case ValueKind::UINT32:
        *static_cast<uint32_t*>(value) =
            static_cast<uint32_t>(ReadInteger(in, path, 0, std::numeric_limits<uint32_t>::max()));
        return;
    case ValueKind::FLOAT:
        *static_cast<float*>(value) = ReadFloat(in, path);
        return;
    case ValueKind::DOUBLE:
        *static_cast<double*>(value) = ReadNumber(in, path);
        return;
    case ValueKind::STRING:
        *static_cast<std::string*>(value) = ReadString(in, path);
        return;
    case ValueKind::VECTOR2:
        ReadFloats(f, 2, in, path, "[x, y]");
        *static_cast<Vector2*>(value) = Vector2(f[0], f[1]);
        return;
    case ValueKind::VECTOR3:
        ReadFloats(f, 3, in, path, "[x, y, z]");
        *static_cast<Vector3*>(value) = Vector3(f[0], f[1], f[2]);
        return;
    case ValueKind::VECTOR4:
        ReadFloats(f, 4, in, path, "[x, y, z, w]");
        *static_cast<Vector4*>(value) = Vector4(f[0], f[1], f[2], f[3]);
        return;
    case ValueKind::VECTOR2_INT:
        ReadInts(i, 2, in, path, "[x, y] (integers)");
        *static_cast<Vector2Int*>(value) = Vector2Int(i[0], i[1]);
        return;
    case ValueKind::VECTOR3_INT:
        ReadInts(i, 3, in, path, "[x, y, z] (integers)");
        *static_cast<Vector3Int*>(value) = Vector3Int(i[0], i[1], i[2]);
        return;
    case ValueKind::QUATERNION:
        if (in.is_object())
        {
            // Checking the keys first gives a misspelt key its own message; the test after it then
            // catches only the empty object.
            CheckKeys(in, {"euler"}, path);
            if (!in.contains("euler"))
                Fail(path, "expected {\"euler\": [x, y, z]} (degrees)");
            ReadFloats(f, 3, in["euler"], Child(path, "euler"), "[x, y, z] (degrees)");
            *static_cast<Quaternion*>(value) = Quaternion::Euler(f[0], f[1], f[2]);
            return;
        }
        // ReadFloats would also reject a wrong size, but its message would name only the array
        // form.
        if (!in.is_array() || in.size() != 4)
            Fail(path, "expected [x, y, z, w] or {\"euler\": [x, y, z]}, got " + Describe(in));
        ReadFloats(f, 4, in, path, "[x, y, z, w]");
        *static_cast<Quaternion*>(value) = Quaternion(f[0], f[1], f[2], f[3]);
        return;
    case ValueKind::COLOR:
        if (in.is_string())
        {
            Color color;
            if (!ColorUtility::TryParseHtmlString(in.get<std::string>(), color))
                Fail(path, "expected a colour such as \"#FF8800\" or \"#FF880080\", got " + Describe(in));
            *static_cast<Color*>(value) = color;
            return;
        }
        // The size is passed on as the count for ReadFloats, so this test also keeps it from
        // writing past the four elements of f.
        if (!in.is_array() || (in.size() != 3 && in.size() != 4))
            Fail(path, "expected [r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\", got " + Describe(in));
        // Alpha defaults to opaque and is overwritten only by a fourth element: [1, 0, 0] becomes
        // (1, 0, 0, 1).
        f[3] = 1.0f;
        ReadFloats(f, in.size(), in, path, "[r, g, b, a]");
        *static_cast<Color*>(value) = Color(f[0], f[1], f[2], f[3]);
        return;
    case ValueKind::RECT:
        ReadFloats(f, 4, in, path, "[x, y, width, height]");
        *static_cast<Rect*>(value) = Rect(f[0], f[1], f[2], f[3]);
        return;
    case ValueKind::CURVE:
        ReadCurve(value, in, path);
        return;
    case ValueKind::ENUM:
        ReadEnum(type, value, in, path);
        return;
    case ValueKind::REF:
        ReadRef(type, value, in, path);
        return;
    case ValueKind::ASSET:
        ReadAsset(type, value, in, path);
        return;
    case ValueKind::LIST:
        if (!in.is_array())
            Fail(path, "expected an array, got " + Describe(in));
        // The list is replaced, not extended. Sizing it once before the loop means no reallocation
        // moves the elements while they are being filled.
        type.resize(value, in.size());
        for (size_t index = 0; index < in.size(); ++index)
            ReadValue(*type.element, type.at(value, index), in[index], Child(path, index));
        return;
    case ValueKind::BOOL_LIST:
        if (!in.is_array())
            Fail(path, "expected an array, got " + Describe(in));
        type.resize(value, in.size());
        for (size_t index = 0; index < in.size(); ++index)
            type.setBoolAt(value, index, ReadBool(in[index], Child(path, index)));
        return;
    // The struct lives inside its owner, so its fields are read in place and those left out keep
    // their current values. In a list, where elements are created afresh, that means the struct's
    // own defaults.
    case ValueKind::RECORD:
    {
        const TypeInfo* record = TypeRegistry::Instance().Find(std::type_index(*type.cppType));
        ReadFields(*record, value, in, path);
        return;
    }
    }
}

void FieldReader::ReadEnum(const ValueType& type, void* value, const json& in, const std::string& path) const
{
    const std::string name = TypeRegistry::DisplayName(*type.cppType);
    if (type.enumHasNames)
    {
        if (!in.is_string())
            Fail(path, "expected a value of " + name + " by name (such as \"OutQuad\"), got " + Describe(in));
        if (!type.parseEnum(value, in.get<std::string>()))
            Fail(path, Describe(in) + " is not a value of " + name);
        return;
    }
    if (!in.is_number_integer())
        Fail(path,
             "expected a value of " + name + " (its number; it has no value names), got " + Describe(in));
    // The range is that of the enum's underlying type, not of its declared values: an enum on
    // uint8_t takes 0 to 255 and refuses 256, whether or not a value is declared for the number.
    type.setEnum(value, ReadInteger(in, path, type.enumMin, type.enumMax));
}

void FieldReader::ReadCurve(void* value, const json& in, const std::string& path) const
{
    ExpectObject(in, path, "{\"keys\": [[time, value, inTangent, outTangent], ...]}");
    CheckKeys(in, {"keys"}, path);
    // Built separately and assigned at the end, so a bad key leaves the old curve in place. An
    // object without "keys" gives a default-constructed curve, replacing whatever was there.
    AnimationCurve curve;
    if (in.contains("keys"))
    {
        const json& keys = in["keys"];
        const std::string keysPath = Child(path, "keys");
        if (!keys.is_array())
            Fail(keysPath, "expected an array of keys, got " + Describe(keys));
        for (size_t index = 0; index < keys.size(); ++index)
        {
            const std::string keyPath = Child(keysPath, index);
            const json& key = keys[index];
            // Three elements are refused because a lone tangent would be ambiguous. The limit of
            // four also matches the size of k below, where omitted tangents stay 0: [0.5, 1]
            // becomes Keyframe(0.5, 1, 0, 0).
            if (!key.is_array() || (key.size() != 2 && key.size() != 4))
                Fail(keyPath,
                     "expected [time, value] or [time, value, inTangent, outTangent], got " + Describe(key));
            float k[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            ReadFloats(k, key.size(), key, keyPath, "[time, value, inTangent, outTangent]");
            // A negative result means the key was not added, which would otherwise lose it without
            // notice.
            if (curve.AddKey(Keyframe(k[0], k[1], k[2], k[3])) < 0)
                Fail(keyPath, "another key already sits at time " + Describe(key[0]));
        }
    }
    *static_cast<AnimationCurve*>(value) = curve;
}

GameObject* FieldReader::LoadPrefab(const json& resourcePath, const std::string& path) const
{
    const std::string& resource = ReadString(resourcePath, path);
    if (!ContentDatabase::IsResourcePath(resource))
        Fail(path, "\"" + resource + "\" is not a resource path (relative, '/' separated, no \"..\")");
    // Must come before LoadResource: a prefab still being loaded that is requested again from its
    // own content is a cycle, direct or through other files.
    if (m_database.IsLoading(resource))
        Fail(path, "prefab \"" + resource + "\" contains itself");
    const ContentDatabase::Resource* loaded = m_database.LoadResource(resource);
    if (loaded == nullptr)
        Fail(path,
             "no prefab \"" + resource + "\" (looked for " + m_database.ResourceDisplayName(resource) + ")");
    if (loaded->prefab == nullptr)
        Fail(path, "\"" + resource + "\" is a data asset, not a prefab");
    return loaded->prefab;
}

void FieldReader::ReadRef(const ValueType& type, void* value, const json& in, const std::string& path) const
{
    if (in.is_null())
    {
        type.setRef(value, nullptr);
        return;
    }
    // Exactly one key is allowed, so an object giving both "ref" and "prefab" is refused instead
    // of one silently winning.
    if (!in.is_object() || in.size() != 1 || (!in.contains("ref") && !in.contains("prefab")))
        Fail(path, "expected {\"ref\": id}, {\"prefab\": \"Path\"} or null, got " + Describe(in));

    Object* found = nullptr;
    std::string subject;
    if (in.contains("prefab"))
    {
        found = LoadPrefab(in["prefab"], Child(path, "prefab"));
        subject = "prefab \"" + in["prefab"].get<std::string>() + "\"";
    }
    else
    {
        const std::string refPath = Child(path, "ref");
        // The whole int64_t range is allowed; whether an id is valid is decided by the table
        // lookup alone.
        const int64_t id = ReadInteger(in["ref"], refPath, std::numeric_limits<int64_t>::min(),
                                       std::numeric_limits<int64_t>::max());
        if (m_ids == nullptr)
            Fail(refPath, "a data asset cannot refer to scene objects by id");
        auto it = m_ids->find(id);
        if (it == m_ids->end())
            Fail(refPath, "no object or component with id " + std::to_string(id) + " in this file");
        found = it->second;
        subject = std::to_string(id);
    }

    // The target itself is tried first. This covers a Ref<GameObject> given an object, and a
    // component reference given the id of a matching component.
    if (Object* direct = type.castRef(found))
    {
        type.setRef(value, direct);
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(found))
    {
        // An object may stand in for one of its components. The first match in component order
        // wins, and a class derived from the wanted type counts, so with several matches the
        // content must give the component's own id.
        for (Component* component : go->components())
        {
            if (Object* match = type.castRef(component))
            {
                type.setRef(value, match);
                return;
            }
        }
        Fail(path,
             "object " + subject + " (\"" + go->name() + "\") has no " + DescribeTarget(type) + " component");
    }
    // Reached when the id names a component of the wrong type. typeid on the dereferenced pointer
    // gives the actual class, so the message names that and not Object.
    Fail(path, "component " + subject + " is a " + TypeRegistry::DisplayName(typeid(*found)) + ", not a " +
                   DescribeTarget(type));
}

void FieldReader::ReadAsset(const ValueType& type, void* value, const json& in, const std::string& path) const
{
    if (in.is_null())
    {
        type.setAsset(value, nullptr);
        return;
    }
    if (!in.is_object() || in.size() != 1 || !in.contains("asset"))
        Fail(path, "expected {\"asset\": \"Path\"} or null, got " + Describe(in));
    const std::string assetPath = Child(path, "asset");
    const std::string& resource = ReadString(in["asset"], assetPath);
    if (!ContentDatabase::IsResourcePath(resource))
        Fail(assetPath, "\"" + resource + "\" is not a resource path (relative, '/' separated, no \"..\")");
    // Checked before loading, as in LoadPrefab, so that assets referring to each other in a circle
    // are reported instead of loaded over and over.
    if (m_database.IsLoading(resource))
        Fail(assetPath, "asset \"" + resource + "\" refers back to itself");
    const ContentDatabase::Resource* loaded = m_database.LoadResource(resource);
    if (loaded == nullptr)
        Fail(assetPath, "no data asset \"" + resource + "\" (looked for " +
                            m_database.ResourceDisplayName(resource) + ")");
    if (loaded->asset == nullptr)
        Fail(assetPath, "\"" + resource + "\" is a prefab, not a data asset");
    // setAsset does the type check and the assignment in one step; on false the field still holds
    // its previous asset.
    if (!type.setAsset(value, loaded->asset))
    {
        const ScriptableObject& asset = *loaded->asset;
        Fail(assetPath, "\"" + resource + "\" is a " + TypeRegistry::DisplayName(typeid(asset)) + ", not a " +
                            DescribeTarget(type));
    }
}

} // namespace engine
