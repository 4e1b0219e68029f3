#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <vector>

namespace engine {
class Camera;
class GameObject;
} // namespace engine

// Keeps a marker on the UI for each tracked world object: over the object
// while it is in view (when asked to show it there), and gliding to the
// nearest edge of the UI rectangle above this component when it is not, where
// it can point towards the object and grow or shrink with how far off-centre
// it is. A target counts as in view when its viewport point lies within
// [0, 1]² in front of the camera. Enter and exit callbacks fire at most once
// per entry, the exit one only after the enter one.
class OnScreenIndicators : public engine::Behaviour
{
public:
    using Callback = std::function<void()>;

    struct OnScreenIndicatorTargetData
    {
        engine::Ref<engine::GameObject> target;
        engine::Ref<engine::GameObject> indicator;
        int uniqueId = 0;
        // A point ahead of the target that is in view.
        engine::Vector3 projectedPosition;
        bool projectionCalculated = false;
        bool onceOnScreen = false;
        bool onScreenNotified = false;
        bool outOfScreenNotified = false;
        bool forceShowOnScreen = false;
        // Snap instead of glide in the next placement.
        bool wasOnScreen = true;
        bool active = true;
        Callback EnterScreenCallback;
        Callback ExitScreenCallback;
    };

    static constexpr int MAX_ITERATIONS = 1000;
    static constexpr float SCALE_SPEED = 0.05f;
    static constexpr float MOVE_SPEED = 0.005f;
    static constexpr float DOUBLE_SCREEN_SIZE = 2.0f;

    OnScreenIndicators();
    ~OnScreenIndicators() override;

    static void Reflect(engine::TypeBuilder<OnScreenIndicators>& type);

    // The last created instance; null once it is gone.
    static OnScreenIndicators* Instance() { return s_instance.Get(); }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void RegisterIndicatorObject(engine::GameObject* indicator);
    // Registers the template when new; returns the new entry's id.
    int AddTarget(engine::GameObject* target, engine::GameObject* indicatorTemplate, bool forceShowOnScreen,
                  Callback enterScreenCallback = nullptr, Callback exitScreenCallback = nullptr);
    // A marker copied from template indicatorModelIndex (m_indicatorModel past
    // the end of the list). Ids come from a counter and are never reused.
    int AddTarget(engine::GameObject* target, bool forceShowOnScreen, int indicatorModelIndex,
                  Callback enterScreenCallback = nullptr, Callback exitScreenCallback = nullptr);
    void RemoveTarget(engine::GameObject* target);
    void ClearAllTargets();
    void SetTargetCamera(engine::Camera* camera) { m_targetCamera = camera; }
    void Show() { m_showing = true; }
    void Hide() { m_showing = false; }
    // Out-of-range indexes are ignored.
    void ToggleIndicator(int indicatorIndex, bool isActive);
    // The list position of the entry with that id, or -1.
    int GetIndicatorIndex(int uniqueID) const;
    // Divided by its largest component (at least 0); unchanged when that is 0.
    static engine::Vector3 Vector3Maximize(const engine::Vector3& vector);

    const std::vector<OnScreenIndicatorTargetData>& targetData() const { return m_targetData; }
    void SetIndicatorModel(engine::GameObject* model) { m_indicatorModel = model; }
    void SetRotate(bool value) { m_rotate = value; }
    void SetClearOnScreenExit(bool value) { m_clearOnScreenExit = value; }
    void SetProjectDirection(bool value) { m_projectDirection = value; }
    void SetScaleWithDistance(bool value) { m_scaleWithDistance = value; }
    void SetFramerateIndependent(bool value) { m_framerateIndependent = value; }
    void SetEdgeBuffer(float value) { m_edgeBuffer = value; }
    float moveSpeedScaled() const { return m_moveSpeedScaled; }

private:
    void Place(OnScreenIndicatorTargetData& entry, const engine::Camera& camera);

    engine::Ref<engine::GameObject> m_indicatorModel;
    bool m_rotate = false;
    bool m_clearOnScreenExit = false;
    bool m_projectDirection = false;
    bool m_scaleWithDistance = false;
    bool m_framerateIndependent = false;
    // Canvas units.
    float m_edgeBuffer = 50.0f;
    // World units.
    float m_projectionStep = 1.0f;
    float m_maxScale = 2.0f;
    float m_minScale = 1.0f;
    // Screen diagonal in pixels x MOVE_SPEED.
    float m_moveSpeedScaled = 0.0f;
    bool m_showing = true;
    std::vector<OnScreenIndicatorTargetData> m_targetData;
    std::vector<engine::Ref<engine::GameObject>> m_indicators;
    engine::Ref<engine::Camera> m_targetCamera;
    int m_nextId = 0;

    static inline engine::Ref<OnScreenIndicators> s_instance;
};
