#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/content/FieldTraits.h"
#include "engine/content/ScriptableObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Easing.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Component, asset and record types that the content fixtures under
// tests/fixtures/content name. Registered as "ContentTest::<Name>".
namespace contenttest {

// Every lifecycle call of every Probe, as "<m_label>.<Callback>".
std::vector<std::string>& Calls();
// Probes that exist right now, templates included: a load that fails must
// leave this where it was.
int& LiveProbes();

class Probe : public engine::Behaviour
{
public:
    Probe() { ++LiveProbes(); }
    ~Probe() override { --LiveProbes(); }

    // Read before Awake, so the label in the log proves the fields were set.
    std::string m_label = "unset";

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

    static void Reflect(engine::TypeBuilder<Probe>& type);

private:
    void Record(const char* callback) { Calls().push_back(m_label + "." + callback); }
};

// Named in content ("ANGRY"); numbers are refused.
enum class Mood
{
    CALM,
    ANGRY,
    SLEEPY,
};

// Without names: content gives the number.
enum class Slot : int
{
    FIRST = 0,
    SECOND = 1,
    SPARE = 7,
};

struct Waypoint
{
    engine::Vector3 m_position;
    float m_wait = 0.0f;
    engine::Ref<engine::GameObject> m_marker;

    static void Reflect(engine::TypeBuilder<Waypoint>& type);
};

struct Route
{
    std::string m_label;
    std::vector<Waypoint> m_points;

    static void Reflect(engine::TypeBuilder<Route>& type);
};

class Tuning : public engine::ScriptableObject
{
public:
    float m_speed = 1.0f;
    engine::Ease m_ease = engine::Ease::UNSET;
    std::vector<std::string> m_names;
    int m_enableCount = 0;

    void OnEnable() override { ++m_enableCount; }

    static void Reflect(engine::TypeBuilder<Tuning>& type);
};

// One field of every value kind content files can set.
class Kinds : public engine::Behaviour
{
public:
    bool m_flag = false;
    int32_t m_count = 0;
    int64_t m_big = 0;
    uint32_t m_mask = 0;
    float m_speed = 0.0f;
    double m_precise = 0.0;
    std::string m_title;
    engine::Vector2 m_offset;
    engine::Vector3 m_direction;
    engine::Vector4 m_plane;
    engine::Vector2Int m_cell;
    engine::Vector3Int m_voxel;
    engine::Quaternion m_turn;
    engine::Quaternion m_raw;
    engine::Color m_tint;
    engine::Color m_glow;
    engine::Rect m_area;
    engine::AnimationCurve m_curve;
    Mood m_mood = Mood::CALM;
    Slot m_slot = Slot::FIRST;
    engine::Ease m_ease = engine::Ease::UNSET;
    std::vector<float> m_weights;
    std::vector<bool> m_switches;
    std::vector<std::string> m_tags;
    Route m_route;
    // Not in any fixture: keeps its default.
    float m_untouched = 3.0f;

    static void Reflect(engine::TypeBuilder<Kinds>& type);
};

// References of every kind.
class Links : public engine::Behaviour
{
public:
    engine::Ref<engine::GameObject> m_object;
    engine::Ref<engine::Transform> m_transform;
    engine::Ref<Probe> m_probe;
    engine::Ref<Kinds> m_kinds;
    engine::Ref<engine::GameObject> m_outside;
    engine::Ref<engine::GameObject> m_later;
    engine::Ref<engine::GameObject> m_prefab;
    std::vector<engine::Ref<engine::GameObject>> m_list;
    Route m_route;
    std::shared_ptr<Tuning> m_tuning;

    static void Reflect(engine::TypeBuilder<Links>& type);
};

} // namespace contenttest

template <> struct engine::EnumNames<contenttest::Mood>
{
    static bool TryParse(std::string_view name, contenttest::Mood& value)
    {
        static constexpr engine::EnumName<contenttest::Mood> TABLE[] = {
            {"CALM", contenttest::Mood::CALM},
            {"ANGRY", contenttest::Mood::ANGRY},
            {"SLEEPY", contenttest::Mood::SLEEPY},
        };
        return engine::TryParseEnumName(TABLE, name, value);
    }
};
