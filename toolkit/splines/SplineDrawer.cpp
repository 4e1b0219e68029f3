/*
 * Shows a spline as a line by sampling it at even steps of t and passing the points to a line
 * renderer. Awake obtains that renderer on a child object and fills it once; FixedUpdate refills
 * it while real-time updating is on. Fill does nothing until both the spline and the renderer
 * exist.
 */
#include "toolkit/splines/SplineDrawer.h"

#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "toolkit/splines/Spline.h"

#include <algorithm>

namespace VQGameplay {

SplineDrawer::SplineDrawer() = default;
SplineDrawer::~SplineDrawer() = default;

void SplineDrawer::Reflect(engine::TypeBuilder<SplineDrawer>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_updateInRealtime", &SplineDrawer::m_updateInRealtime);
    type.Field("m_spline", &SplineDrawer::m_spline);
    type.Field("m_lineTemplate", &SplineDrawer::m_lineTemplate);
    type.Field("m_lineMat", &SplineDrawer::m_lineMat);
    type.Field("m_lineCurve", &SplineDrawer::m_lineCurve);
    type.Field("m_accuracy", &SplineDrawer::m_accuracy);
}

void SplineDrawer::Awake()
{
    if (m_spline.Get() == nullptr)
    {
        // Returning here creates no line object, so m_lr stays unset and later Fill calls do
        // nothing.
        engine::Log::Error("Spline is null", gameObject());
        return;
    }
    // A line copied from the template keeps its own look; m_lineMat and m_lineCurve apply only to
    // the line built below.
    if (engine::GameObject* lineTemplate = m_lineTemplate.Get())
    {
        engine::GameObject* line = engine::Instantiate(lineTemplate, transform());
        m_lr = line->GetComponent<engine::LineRenderer>();
        if (m_lr.Get() != nullptr)
            Fill();
        return;
    }
    engine::GameObject* line = engine::GameObject::Create("LineRender", transform());
    m_lr = line->AddComponent<engine::LineRenderer>();
    Fill();
    if (m_lineMat)
        m_lr->SetSharedMaterial(m_lineMat);
    m_lr->SetWidthCurve(m_lineCurve);
}

void SplineDrawer::FixedUpdate()
{
    if (m_updateInRealtime)
        Fill();
}

void SplineDrawer::Fill()
{
    Spline* spline = m_spline.Get();
    engine::LineRenderer* line = m_lr.Get();
    if (spline == nullptr || line == nullptr)
        return;
    m_samples.clear();
    const float accuracy = std::min(m_accuracy, MAX_ACCURACY);
    const float step = accuracy > 0.0f ? 1.0f / accuracy : 0.0f;
    float t = 0.0f;
    // Accuracy 4 gives five samples, at 0, 0.25, 0.5, 0.75 and 1. Accuracy 0 gives one sample at
    // the start, and a negative value gives none.
    for (int k = 0; static_cast<float>(k) <= accuracy; ++k)
    {
        m_samples.push_back(spline->GetPoint(t));
        t += step;
    }
    line->SetPositions(m_samples);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::SplineDrawer);
