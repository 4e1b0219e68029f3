/*
 * Tracks a list of world targets and places a UI marker for each one after the frame's updates.
 * AddTarget copies a marker from a template and stores it with its target; LateUpdate then hands
 * each entry to Place, which tests visibility, fires callbacks, picks a point to mark, and moves,
 * turns and scales the marker. The flags in an entry carry state from frame to frame: whether
 * callbacks have fired, whether a projected point is stored and whether the next move snaps or
 * glides. While hidden, markers are switched off and no placement or callback runs.
 */
#include "toolkit/indicators/OnScreenIndicators.h"

#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace {

// The depth test is needed because a point behind the camera can also project into the unit
// square.
bool InView(const engine::Vector3& viewport)
{
    return viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f &&
           viewport.z > 0.0f;
}

} // namespace

OnScreenIndicators::OnScreenIndicators() = default;
OnScreenIndicators::~OnScreenIndicators() = default;

void OnScreenIndicators::Reflect(engine::TypeBuilder<OnScreenIndicators>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_indicatorModel", &OnScreenIndicators::m_indicatorModel);
    type.Field("m_rotate", &OnScreenIndicators::m_rotate);
    type.Field("m_clearOnScreenExit", &OnScreenIndicators::m_clearOnScreenExit);
    type.Field("m_projectDirection", &OnScreenIndicators::m_projectDirection);
    type.Field("m_scaleWithDistance", &OnScreenIndicators::m_scaleWithDistance);
    type.Field("m_framerateIndependent", &OnScreenIndicators::m_framerateIndependent);
    type.Field("m_edgeBuffer", &OnScreenIndicators::m_edgeBuffer);
    type.Field("m_projectionStep", &OnScreenIndicators::m_projectionStep);
    type.Field("m_maxScale", &OnScreenIndicators::m_maxScale);
    type.Field("m_minScale", &OnScreenIndicators::m_minScale);
}

void OnScreenIndicators::Awake()
{
    s_instance = this;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // Worked out once, so a later change of resolution does not alter it. A 1920 x 1080 screen has
    // a diagonal of about 2203 pixels, which gives about 11.
    m_moveSpeedScaled = std::sqrt(w * w + h * h) * MOVE_SPEED;
    m_targetCamera = engine::Camera::main();
    // Puts the default model in the template list as well. SetIndicatorModel called later changes
    // the fallback model but not this list entry.
    m_indicators.push_back(m_indicatorModel);
}

void OnScreenIndicators::OnDestroy()
{
    // A newer instance may have taken the slot; it must stay registered when an older one goes.
    if (s_instance.Unchecked() == this)
        s_instance = nullptr;
}

void OnScreenIndicators::RegisterIndicatorObject(engine::GameObject* indicator)
{
    m_indicators.emplace_back(indicator);
}

int OnScreenIndicators::AddTarget(engine::GameObject* target, engine::GameObject* indicatorTemplate,
                                  bool forceShowOnScreen, Callback enterScreenCallback,
                                  Callback exitScreenCallback)
{
    auto found = std::find_if(m_indicators.begin(), m_indicators.end(),
                              [indicatorTemplate](const engine::Ref<engine::GameObject>& known) {
                                  return known.Get() == indicatorTemplate;
                              });
    // When nothing matches, this equals the list size, which is the index the template gets when
    // it is appended below.
    int index = static_cast<int>(found - m_indicators.begin());
    if (found == m_indicators.end())
        RegisterIndicatorObject(indicatorTemplate);
    return AddTarget(target, forceShowOnScreen, index, std::move(enterScreenCallback),
                     std::move(exitScreenCallback));
}

// Negative indexes fall back to m_indicatorModel too. With no model the entry is still added and
// gets an id, but Place skips it, so its callbacks do not fire.
int OnScreenIndicators::AddTarget(engine::GameObject* target, bool forceShowOnScreen, int indicatorModelIndex,
                                  Callback enterScreenCallback, Callback exitScreenCallback)
{
    engine::GameObject* model = m_indicatorModel.Get();
    if (indicatorModelIndex >= 0 && indicatorModelIndex < static_cast<int>(m_indicators.size()))
        model = m_indicators[static_cast<size_t>(indicatorModelIndex)].Get();
    OnScreenIndicatorTargetData entry;
    entry.target = target;
    if (model != nullptr)
        entry.indicator = engine::Instantiate(model, transform());
    entry.uniqueId = m_nextId++;
    entry.forceShowOnScreen = forceShowOnScreen;
    entry.EnterScreenCallback = std::move(enterScreenCallback);
    entry.ExitScreenCallback = std::move(exitScreenCallback);
    m_targetData.push_back(std::move(entry));
    return m_targetData.back().uniqueId;
}

// Removes the first entry for the target; further entries for the same object stay. The marker is
// destroyed explicitly because erasing the entry only drops the reference to it.
void OnScreenIndicators::RemoveTarget(engine::GameObject* target)
{
    auto found = std::find_if(
        m_targetData.begin(), m_targetData.end(),
        [target](const OnScreenIndicatorTargetData& entry) { return entry.target.Get() == target; });
    if (found == m_targetData.end())
        return;
    if (engine::GameObject* indicator = found->indicator.Get())
        engine::Object::Destroy(indicator);
    m_targetData.erase(found);
}

void OnScreenIndicators::ClearAllTargets()
{
    for (const OnScreenIndicatorTargetData& entry : m_targetData)
    {
        if (engine::GameObject* indicator = entry.indicator.Get())
            engine::Object::Destroy(indicator);
    }
    m_targetData.clear();
}

// Takes a list position, not an id. Positions shift when an earlier entry is removed, so look them
// up with GetIndicatorIndex just before use. The change shows at the next placement.
void OnScreenIndicators::ToggleIndicator(int indicatorIndex, bool isActive)
{
    if (indicatorIndex < 0 || indicatorIndex >= static_cast<int>(m_targetData.size()))
        return;
    m_targetData[static_cast<size_t>(indicatorIndex)].active = isActive;
}

int OnScreenIndicators::GetIndicatorIndex(int uniqueID) const
{
    for (size_t i = 0; i < m_targetData.size(); ++i)
    {
        if (m_targetData[i].uniqueId == uniqueID)
            return static_cast<int>(i);
    }
    return -1;
}

// For example (2, 4, -8) becomes (0.5, 1, -2): the largest signed component counts, not the
// largest magnitude. A vector with no positive component comes back unchanged.
engine::Vector3 OnScreenIndicators::Vector3Maximize(const engine::Vector3& vector)
{
    const float largest = std::max({vector.x, vector.y, vector.z, 0.0f});
    if (largest == 0.0f)
        return vector;
    return vector / largest;
}

void OnScreenIndicators::LateUpdate()
{
    if (!m_showing)
    {
        for (const OnScreenIndicatorTargetData& entry : m_targetData)
        {
            if (engine::GameObject* indicator = entry.indicator.Get())
                indicator->SetActive(false);
        }
        return;
    }
    const engine::Camera* camera = m_targetCamera.Get();
    // Without a camera the markers stay as they were last placed.
    if (camera == nullptr)
        return;
    // By index: a callback may add targets.
    for (size_t i = 0; i < m_targetData.size(); ++i)
        Place(m_targetData[i], *camera);
}

void OnScreenIndicators::Place(OnScreenIndicatorTargetData& entry, const engine::Camera& camera)
{
    engine::GameObject* target = entry.target.Get();
    engine::GameObject* indicator = entry.indicator.Get();
    if (target == nullptr || indicator == nullptr)
        return;
    engine::Vector3 p = target->transform()->position();
    const bool inView = InView(camera.WorldToViewportPoint(p));
    if (inView)
    {
        // Drops the stored point, so the next time the target leaves the view a new one is
        // searched for.
        entry.projectionCalculated = false;
        entry.wasOnScreen = true;
        if (!entry.onScreenNotified)
        {
            entry.onScreenNotified = true;
            if (Callback enter = entry.EnterScreenCallback)
                enter();
        }
        entry.onceOnScreen = true;
    }
    else
    {
        if (m_projectDirection)
        {
            if (entry.projectionCalculated)
            {
                p = entry.projectedPosition;
            }
            else
            {
                const engine::Vector3 forward = target->transform()->forward();
                int steps = 0;
                // Walks from the target along its forward direction until a point is in view. With
                // a step of 1 the search covers at most 1000 units. If it fails,
                // projectionCalculated stays false and the walk is repeated next frame; if it
                // succeeds, the point is reused until the target comes into view.
                while (steps < MAX_ITERATIONS && !InView(camera.WorldToViewportPoint(p)))
                {
                    p += forward * m_projectionStep;
                    ++steps;
                }
                entry.projectedPosition = p;
                entry.projectionCalculated = steps < MAX_ITERATIONS;
            }
        }
        // Needs an earlier enter notification, so a target that starts out of view does not report
        // an exit.
        if (entry.onScreenNotified && !entry.outOfScreenNotified)
        {
            entry.outOfScreenNotified = true;
            if (Callback exit = entry.ExitScreenCallback)
                exit();
        }
    }
    // Callbacks may have removed or replaced the marker.
    indicator = entry.indicator.Get();
    if (indicator == nullptr)
        return;
    // With m_clearOnScreenExit the marker shows until the target has been in view and left again,
    // whatever forceShowOnScreen says. Without it, the marker is hidden in view unless forced.
    // Returning here leaves wasOnScreen set, so a marker hidden in view snaps to its place when it
    // reappears.
    if ((!inView && m_clearOnScreenExit && entry.onceOnScreen) ||
        (inView && !entry.forceShowOnScreen && !m_clearOnScreenExit))
    {
        indicator->SetActive(false);
        return;
    }

    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    float rw = w;
    float rh = h;
    if (const engine::Transform* parent = transform()->parent())
    {
        if (const auto* rect = parent->gameObject()->GetComponent<engine::RectTransform>())
        {
            rw = rect->rect().width;
            rh = rect->rect().height;
        }
    }
    const engine::Vector3 s = camera.WorldToScreenPoint(p);
    // Scales pixels to the parent rectangle, keeps the buffer from its edges and moves the origin
    // to its centre. On a 1920 pixel screen with a 960 wide rectangle, pixel 1900 becomes 950, is
    // clamped to 910 and ends at 430. The inner max keeps the upper bound from falling below the
    // lower one in a narrow rectangle, which std::clamp does not allow.
    const float x =
        std::clamp(s.x * rw / w, m_edgeBuffer, std::max(m_edgeBuffer, rw - m_edgeBuffer)) - rw / 2.0f;
    const float y =
        std::clamp(s.y * rh / h, m_edgeBuffer, std::max(m_edgeBuffer, rh - m_edgeBuffer)) - rh / 2.0f;
    const engine::Vector3 goal(x, y, 0.0f);
    engine::Transform* marker = indicator->transform();
    if (entry.wasOnScreen)
    {
        marker->SetLocalPosition(goal);
    }
    else
    {
        // The same number is a distance per second when framerate independent and a distance per
        // frame otherwise.
        const float step =
            m_framerateIndependent ? m_moveSpeedScaled * engine::Time::deltaTime() : m_moveSpeedScaled;
        marker->SetLocalPosition(engine::Vector3::MoveTowards(marker->localPosition(), goal, step));
    }
    if (m_rotate)
    {
        const float a = engine::Vector2::Angle(engine::Vector2(x, y), engine::Vector2::up());
        // Angle has no sign, so the side is taken from x. A marker at the right edge, level with
        // the centre, gets -90 degrees, which turns its up direction to the right, away from the
        // centre.
        marker->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, x > 0.0f ? -a : a));
    }
    if (m_scaleWithDistance)
    {
        const float d = engine::Vector2((s.x - w / 2.0f) / w, (s.y - h / 2.0f) / h).magnitude();
        // The scale falls as the offset d grows. With limits 1 and 2, d = 0 gives 3 - 1 = 2, d =
        // 0.75 gives 3 - 1.5 = 1.5, and d of 1 or more gives 1.
        const float k = m_minScale + m_maxScale -
                        std::clamp((m_maxScale - m_minScale) * DOUBLE_SCREEN_SIZE * d, m_minScale,
                                   std::max(m_minScale, m_maxScale));
        const engine::Vector3 scale(k, k, k);
        if (entry.wasOnScreen)
            marker->SetLocalScale(scale);
        else
            marker->SetLocalScale(engine::Vector3::MoveTowards(marker->localScale(), scale, SCALE_SPEED));
    }
    indicator->SetActive(entry.active);
    // Later frames glide until the target is in view again.
    entry.wasOnScreen = false;
}

ENGINE_REGISTER_COMPONENT(OnScreenIndicators);
