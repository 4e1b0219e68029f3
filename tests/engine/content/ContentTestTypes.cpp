/*
 * Connects the test types to the content system and holds the state they share. Each Reflect binds
 * the key a content file uses to a member, and the registrations at the end bind type names to the
 * C++ types. The call log and the probe count are process-wide, so they outlive any single world
 * and tests must clear or compare them.
 */
#include "engine/content/ContentTestTypes.h"

#include "engine/content/TypeRegistry.h"

namespace contenttest {

// A function-local static is built on first use, so the log exists however early a caller asks.
// The reference lets tests clear it or add their own markers.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> s_calls;
    return s_calls;
}

int& LiveProbes()
{
    static int s_count = 0;
    return s_count;
}

void Probe::Reflect(engine::TypeBuilder<Probe>& type)
{
    type.Field("m_label", &Probe::m_label);
}

void Waypoint::Reflect(engine::TypeBuilder<Waypoint>& type)
{
    type.Field("m_position", &Waypoint::m_position);
    type.Field("m_wait", &Waypoint::m_wait);
    type.Field("m_marker", &Waypoint::m_marker);
}

void Route::Reflect(engine::TypeBuilder<Route>& type)
{
    type.Field("m_label", &Route::m_label);
    type.Field("m_points", &Route::m_points);
}

// m_enableCount is left out on purpose of the field list: it is counted by OnEnable, not set from
// content.
void Tuning::Reflect(engine::TypeBuilder<Tuning>& type)
{
    type.Field("m_speed", &Tuning::m_speed);
    type.Field("m_ease", &Tuning::m_ease);
    type.Field("m_names", &Tuning::m_names);
}

// A key missing from this list is an error in content, as the UnknownField case shows with m_sped.
// m_untouched is listed although no fixture sets it, so its default of 3 shows that absent keys
// leave a member alone.
void Kinds::Reflect(engine::TypeBuilder<Kinds>& type)
{
    type.Field("m_flag", &Kinds::m_flag);
    type.Field("m_count", &Kinds::m_count);
    type.Field("m_big", &Kinds::m_big);
    type.Field("m_mask", &Kinds::m_mask);
    type.Field("m_speed", &Kinds::m_speed);
    type.Field("m_precise", &Kinds::m_precise);
    type.Field("m_title", &Kinds::m_title);
    type.Field("m_offset", &Kinds::m_offset);
    type.Field("m_direction", &Kinds::m_direction);
    type.Field("m_plane", &Kinds::m_plane);
    type.Field("m_cell", &Kinds::m_cell);
    type.Field("m_voxel", &Kinds::m_voxel);
    type.Field("m_turn", &Kinds::m_turn);
    type.Field("m_raw", &Kinds::m_raw);
    type.Field("m_tint", &Kinds::m_tint);
    type.Field("m_glow", &Kinds::m_glow);
    type.Field("m_area", &Kinds::m_area);
    type.Field("m_curve", &Kinds::m_curve);
    type.Field("m_mood", &Kinds::m_mood);
    type.Field("m_slot", &Kinds::m_slot);
    type.Field("m_ease", &Kinds::m_ease);
    type.Field("m_weights", &Kinds::m_weights);
    type.Field("m_switches", &Kinds::m_switches);
    type.Field("m_tags", &Kinds::m_tags);
    type.Field("m_route", &Kinds::m_route);
    type.Field("m_untouched", &Kinds::m_untouched);
}

void Links::Reflect(engine::TypeBuilder<Links>& type)
{
    type.Field("m_object", &Links::m_object);
    type.Field("m_transform", &Links::m_transform);
    type.Field("m_probe", &Links::m_probe);
    type.Field("m_kinds", &Links::m_kinds);
    type.Field("m_outside", &Links::m_outside);
    type.Field("m_later", &Links::m_later);
    type.Field("m_prefab", &Links::m_prefab);
    type.Field("m_list", &Links::m_list);
    type.Field("m_route", &Links::m_route);
    type.Field("m_tuning", &Links::m_tuning);
}

} // namespace contenttest

// The string, not the C++ name, is what files write under "type". Waypoint and Route are records
// because they appear as values inside fields, not as components or assets of their own.
ENGINE_REGISTER_COMPONENT(contenttest::Probe, "ContentTest::Probe");
ENGINE_REGISTER_COMPONENT(contenttest::Kinds, "ContentTest::Kinds");
ENGINE_REGISTER_COMPONENT(contenttest::Links, "ContentTest::Links");
ENGINE_REGISTER_ASSET(contenttest::Tuning, "ContentTest::Tuning");
ENGINE_REGISTER_RECORD(contenttest::Waypoint, "ContentTest::Waypoint");
ENGINE_REGISTER_RECORD(contenttest::Route, "ContentTest::Route");
