#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class LineRenderer;
class Material;
} // namespace engine

namespace VQGameplay {

class Spline;

// Draws a Spline with a line renderer: m_accuracy + 1 samples from t = 0 to
// 1, taken once when created and, with m_updateInRealtime, again every
// physics step. The renderer comes from a copy of m_lineTemplate, or else a
// new child "LineRender" with m_lineMat and m_lineCurve as its width.
// An accuracy above MAX_ACCURACY is drawn at MAX_ACCURACY.
class SplineDrawer : public engine::Behaviour
{
public:
    // Content may ask for more; the line is drawn with this many at most.
    static constexpr float MAX_ACCURACY = 10000.0f;

    SplineDrawer();
    ~SplineDrawer() override;

    static void Reflect(engine::TypeBuilder<SplineDrawer>& type);

    void Awake() override;
    void FixedUpdate() override;

    engine::LineRenderer* LineRender() const { return m_lr.Get(); }

    void SetSpline(Spline* spline) { m_spline = spline; }
    void SetAccuracy(float accuracy) { m_accuracy = accuracy; }
    void SetUpdateInRealtime(bool value) { m_updateInRealtime = value; }
    void SetLineMaterial(std::shared_ptr<engine::Material> material) { m_lineMat = std::move(material); }
    void SetLineCurve(engine::AnimationCurve curve) { m_lineCurve = std::move(curve); }

private:
    void Fill();

    bool m_updateInRealtime = false;
    engine::Ref<Spline> m_spline;
    engine::Ref<engine::GameObject> m_lineTemplate;
    std::shared_ptr<engine::Material> m_lineMat;
    engine::AnimationCurve m_lineCurve;
    // Samples per spline.
    float m_accuracy = 100.0f;
    engine::Ref<engine::LineRenderer> m_lr;
    std::vector<engine::Vector3> m_samples;
};

} // namespace VQGameplay
