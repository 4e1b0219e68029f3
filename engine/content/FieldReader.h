#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class ContentDatabase;
class GameObject;
class Object;
struct TypeInfo;
struct ValueType;

// Sets registered fields from JSON, reporting any mismatch as a ContentError
// with the file and the JSON path. Internal to the content module.
class FieldReader
{
public:
    // Objects and components of the file being read, by local id.
    using IdTable = std::unordered_map<int64_t, Object*>;

    // `ids` null: local references are not allowed (data assets).
    FieldReader(ContentDatabase& database, std::string file, const IdTable* ids);

    const std::string& file() const { return m_file; }

    // `fields` is an object of field name to value; unknown names are errors,
    // missing ones keep the value they had.
    void ReadFields(const TypeInfo& type, void* object, const nlohmann::json& fields,
                    const std::string& path) const;
    void ReadValue(const ValueType& type, void* value, const nlohmann::json& json,
                   const std::string& path) const;

    int64_t ReadInteger(const nlohmann::json& json, const std::string& path, int64_t min, int64_t max) const;
    const std::string& ReadString(const nlohmann::json& json, const std::string& path) const;
    bool ReadBool(const nlohmann::json& json, const std::string& path) const;
    // The template root of a prefab path, loading it if needed.
    GameObject* LoadPrefab(const nlohmann::json& resourcePath, const std::string& path) const;
    void ExpectObject(const nlohmann::json& json, const std::string& path, std::string_view what) const;
    void CheckKeys(const nlohmann::json& object, std::initializer_list<std::string_view> allowed,
                   const std::string& path) const;

    [[noreturn]] void Fail(const std::string& path, const std::string& problem) const;

    static std::string Child(const std::string& path, std::string_view key);
    static std::string Child(const std::string& path, size_t index);
    // A value as it appears in the file, shortened, for "got ..." messages.
    static std::string Describe(const nlohmann::json& json);

private:
    void ReadRef(const ValueType& type, void* value, const nlohmann::json& json,
                 const std::string& path) const;
    void ReadAsset(const ValueType& type, void* value, const nlohmann::json& json,
                   const std::string& path) const;
    void ReadCurve(void* value, const nlohmann::json& json, const std::string& path) const;
    void ReadEnum(const ValueType& type, void* value, const nlohmann::json& json,
                  const std::string& path) const;
    template <typename T>
    void ReadFloats(T* out, size_t count, const nlohmann::json& json, const std::string& path,
                    const char* shape) const;
    template <typename T>
    void ReadInts(T* out, size_t count, const nlohmann::json& json, const std::string& path,
                  const char* shape) const;
    double ReadNumber(const nlohmann::json& json, const std::string& path) const;
    float ReadFloat(const nlohmann::json& json, const std::string& path) const;

    ContentDatabase& m_database;
    std::string m_file;
    const IdTable* m_ids = nullptr;
};

} // namespace engine
