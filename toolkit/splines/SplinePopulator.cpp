/*
 * Keeps a row of decoration in step with a spline. While enabled it listens to the spline's
 * refresh event, and a refresh runs UpdatePopulation, which places the start, the end and then the
 * middle decorations. m_instances is the pool shared by all passes and m_instanceCount the cursor
 * into it: entries before the cursor are placed in this pass, the others are left from earlier
 * ones. A pass resets the cursor, NextInstance moves it on, and what lies beyond it at the end is
 * destroyed.
 */
#include "toolkit/splines/SplinePopulator.h"

#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/splines/Spline.h"

#include <cmath>
#include <string>

SplinePopulator::SplinePopulator() = default;
SplinePopulator::~SplinePopulator() = default;

void SplinePopulator::Reflect(engine::TypeBuilder<SplinePopulator>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_curvySpline", &SplinePopulator::m_curvySpline);
    type.Field("m_populateRoot", &SplinePopulator::m_populateRoot);
    type.Field("m_splineSeparation", &SplinePopulator::m_splineSeparation);
    type.Field("m_spacing", &SplinePopulator::m_spacing);
    type.Field("m_groundCollisionLayer", &SplinePopulator::m_groundCollisionLayer);
    type.Field("m_startTemplates", &SplinePopulator::m_startTemplates);
    type.Field("m_endTemplates", &SplinePopulator::m_endTemplates);
    type.Field("m_middleTemplates", &SplinePopulator::m_middleTemplates);
}

void SplinePopulator::Awake()
{
    if (m_curvySpline.Get() == nullptr)
        m_curvySpline = GetComponentInChildren<engine::Spline>(true);
    if (m_populateRoot.Get() == nullptr)
        m_populateRoot = transform();
}

void SplinePopulator::OnEnable()
{
    Hook();
}

void SplinePopulator::OnDisable()
{
    Unhook();
}

void SplinePopulator::SetSpline(engine::Spline* spline)
{
    // Read before Unhook, which clears m_hooked. Only the listener moves here; the new spline is
    // populated at its next refresh or by an explicit UpdatePopulation.
    const bool hooked = m_hooked.Get() != nullptr;
    Unhook();
    m_curvySpline = spline;
    if (hooked || isActiveAndEnabled())
        Hook();
}

void SplinePopulator::SetStartTemplates(std::vector<engine::Ref<engine::GameObject>> templates)
{
    m_startTemplates = std::move(templates);
}

void SplinePopulator::SetEndTemplates(std::vector<engine::Ref<engine::GameObject>> templates)
{
    m_endTemplates = std::move(templates);
}

void SplinePopulator::SetMiddleTemplates(std::vector<engine::Ref<engine::GameObject>> templates)
{
    m_middleTemplates = std::move(templates);
}

void SplinePopulator::Hook()
{
    engine::Spline* spline = m_curvySpline.Get();
    if (spline == nullptr || m_hooked.Get() == spline)
        return;
    spline->onRefresh.Add(this, &SplinePopulator::OnSplineRefresh);
    m_hooked = spline;
}

void SplinePopulator::Unhook()
{
    // Goes by m_hooked, not m_curvySpline, so the listener is taken off the spline it was added to
    // even if the field has changed since.
    if (engine::Spline* spline = m_hooked.Get())
        spline->onRefresh.Remove(this, &SplinePopulator::OnSplineRefresh);
    m_hooked = nullptr;
}

void SplinePopulator::OnSplineRefresh(engine::Spline*)
{
    UpdatePopulation(false);
}

void SplinePopulator::UpdatePopulation(bool destroyInstances)
{
    engine::Spline* spline = m_curvySpline.Get();
    if (spline == nullptr)
        return;
    if (destroyInstances)
    {
        for (const engine::Ref<engine::GameObject>& instance : m_instances)
        {
            if (engine::GameObject* go = instance.Get())
                engine::Object::DestroyImmediate(go);
        }
        m_instances.clear();
    }
    m_instanceCount = 0;
    const float length = spline->Length();
    if (!m_startTemplates.empty())
        PlaceAtDistance(m_startTemplates, 0.0f, 0.0f);
    if (!m_endTemplates.empty())
        PlaceAtDistance(m_endTemplates, length, 0.0f);
    if (!m_middleTemplates.empty() && m_spacing > 0.0f && length > m_spacing)
    {
        // Counted steps: a spacing far below the length's precision cannot
        // stall the walk.
        const double count = std::ceil(static_cast<double>(length) / m_spacing);
        // k starts at 1 and stays below count, so neither end gets a middle decoration. Length 10
        // and spacing 3 give count 4 and distances 3, 6 and 9; length 9 gives count 3 and
        // distances 3 and 6.
        for (int k = 1; k < count; ++k)
        {
            const float distance = static_cast<float>(k) * m_spacing;
            // The float product can round up to the full length even when k is below count.
            if (!(distance < length))
                break;
            // Checked for a whole pair, so the limit does not leave one side placed without the
            // other.
            if (m_instanceCount + 2 > MAX_INSTANCES)
            {
                engine::Log::Error("Spline populator stopped at " + std::to_string(MAX_INSTANCES) +
                                       " instances; raise its spacing",
                                   gameObject());
                break;
            }
            PlaceAtDistance(m_middleTemplates, distance, m_splineSeparation);
        }
    }
    // Leftovers of a longer earlier pass: if eight were kept and five are used, the last three go.
    while (static_cast<int>(m_instances.size()) > m_instanceCount)
    {
        if (engine::GameObject* go = m_instances.back().Get())
            engine::Object::DestroyImmediate(go);
        m_instances.pop_back();
    }
}

// templates must not be empty, since an index into it is drawn; UpdatePopulation checks that. A
// picked template that is null places nothing.
void SplinePopulator::PlaceAtDistance(const std::vector<engine::Ref<engine::GameObject>>& templates,
                                      float distance, float separation)
{
    engine::Spline* spline = m_curvySpline.Get();
    const int pick = engine::Random::Range(0, static_cast<int>(templates.size()));
    engine::GameObject* original = templates[static_cast<size_t>(pick)].Get();
    if (original == nullptr)
        return;
    const engine::Vector3 tangent =
        spline->transform()->InverseTransformDirection(spline->GetTangentAtDistance(distance));
    // Without its height the direction is level, so instances stay upright on a slope.
    const engine::Vector3 flat(tangent.x, 0.0f, tangent.z);
    const engine::Vector3 point = spline->GetPointAtDistance(distance);
    // With flat (0, 0, 1) and separation 1 the offset is (-1, 0, 0): one copy stands at x - 1
    // facing -z, its partner at x + 1 facing +z. At separation 0 both would share one spot, so
    // only the first is placed.
    const engine::Vector3 offset = engine::Vector3::Cross(flat, engine::Vector3::up()) * separation;
    Place(original, point + offset, engine::Quaternion::LookRotation(-flat, engine::Vector3::up()));
    if (!engine::Mathf::Approximately(separation, 0.0f))
        Place(original, point - offset, engine::Quaternion::LookRotation(flat, engine::Vector3::up()));
}

void SplinePopulator::Place(engine::GameObject* original, const engine::Vector3& position,
                            const engine::Quaternion& rotation)
{
    engine::GameObject* instance = NextInstance(original);
    instance->transform()->SetPositionAndRotation(position, rotation);
    SetOnGround(instance);
}

// Reuse goes by order in the list alone. The original matters only when a new instance is made, so
// replaced templates show in kept places only after UpdatePopulation(true).
engine::GameObject* SplinePopulator::NextInstance(engine::GameObject* original)
{
    while (m_instanceCount < static_cast<int>(m_instances.size()))
    {
        engine::GameObject* kept = m_instances[static_cast<size_t>(m_instanceCount)].Get();
        if (kept != nullptr)
        {
            ++m_instanceCount;
            return kept;
        }
        // Destroyed by someone else: no longer ours to reuse.
        m_instances.erase(m_instances.begin() + m_instanceCount);
    }
    engine::GameObject* created = engine::Instantiate(original, m_populateRoot.Get());
    m_instances.emplace_back(created);
    ++m_instanceCount;
    return created;
}

void SplinePopulator::SetOnGround(engine::GameObject* instance) const
{
    // The setting is shared by other physics queries, so its value is saved and put back below.
    const bool hitTriggers = engine::Physics::queriesHitTriggers();
    engine::Physics::SetQueriesHitTriggers(false);
    // Inactive, so the ray does not stop on the instance's own colliders.
    instance->SetActive(false);
    engine::RaycastHit hit;
    // Without a hit the instance keeps the position that Place gave it.
    if (engine::Physics::Raycast(instance->transform()->position(), engine::Vector3::down(), hit,
                                 engine::Physics::INFINITE_DISTANCE, m_groundCollisionLayer))
        instance->transform()->SetPosition(hit.point);
    instance->SetActive(true);
    engine::Physics::SetQueriesHitTriggers(hitTriggers);
}

ENGINE_REGISTER_COMPONENT(SplinePopulator);
