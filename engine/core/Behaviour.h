#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <type_traits>

namespace engine {

class Collider;
class Routine;
class RoutineHandle;
struct Collision;

// Base of every scripted component. Override only the callbacks you need:
// AddComponent<T> records which of Start/Update/FixedUpdate/LateUpdate a type
// overrides, and only those reach the frame loop's lists. Likewise only types
// that override a collision or trigger callback make physics report the
// contacts of their object.
class Behaviour : public Component
{
public:
    Behaviour();
    ~Behaviour() override;

    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}

    // Physics notifications, to the live behaviours of both objects, from
    // inside the fixed step. The collision record is transient: do not keep it.
    // A pair is tracked only while one of its objects has a behaviour that
    // overrides these (enabled or not): a listener added to an object that
    // already touches something unheard gets Enter at the next step.
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}

    // Runs the routine synchronously up to its first wait. Refused (empty
    // handle, one log line) when the object is inactive in hierarchy.
    // Routines end with their object (deactivated or destroyed); disabling
    // only this component keeps them running.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    enum CallbackMask : uint8_t
    {
        HAS_START = 1,
        HAS_UPDATE = 2,
        HAS_FIXED_UPDATE = 4,
        HAS_LATE_UPDATE = 8,
        HAS_COLLISION = 16, // any of OnCollisionEnter/Stay/Exit
        HAS_TRIGGER = 32,   // any of OnTriggerEnter/Stay/Exit
    };
    static constexpr uint8_t CONTACT_CALLBACKS = HAS_COLLISION | HAS_TRIGGER;
    uint8_t callbackMask() const { return m_callbackMask; }
    void SetCallbackMask(uint8_t mask) { m_callbackMask = mask; }

private:
    friend class World;
    friend class RoutineScheduler;
    uint8_t m_callbackMask =
        HAS_START | HAS_UPDATE | HAS_FIXED_UPDATE | HAS_LATE_UPDATE | HAS_COLLISION | HAS_TRIGGER;
    bool m_started = false;
    bool m_startPending = false;
    int32_t m_listSlot[3] = {-1, -1, -1};
    uint32_t m_routineCount = 0;
};

// Which per-frame and physics callbacks T overrides, decided at compile time.
template <typename T> constexpr uint8_t CallbackMaskOf()
{
    if constexpr (std::is_base_of_v<Behaviour, T>)
    {
        uint8_t mask = 0;
        if constexpr (!std::is_same_v<decltype(&T::Start), decltype(&Behaviour::Start)>)
            mask |= Behaviour::HAS_START;
        if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Behaviour::Update)>)
            mask |= Behaviour::HAS_UPDATE;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Behaviour::FixedUpdate)>)
            mask |= Behaviour::HAS_FIXED_UPDATE;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Behaviour::LateUpdate)>)
            mask |= Behaviour::HAS_LATE_UPDATE;
        if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter),
                                      decltype(&Behaviour::OnCollisionEnter)> ||
                      !std::is_same_v<decltype(&T::OnCollisionStay), decltype(&Behaviour::OnCollisionStay)> ||
                      !std::is_same_v<decltype(&T::OnCollisionExit), decltype(&Behaviour::OnCollisionExit)>)
            mask |= Behaviour::HAS_COLLISION;
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), decltype(&Behaviour::OnTriggerEnter)> ||
                      !std::is_same_v<decltype(&T::OnTriggerStay), decltype(&Behaviour::OnTriggerStay)> ||
                      !std::is_same_v<decltype(&T::OnTriggerExit), decltype(&Behaviour::OnTriggerExit)>)
            mask |= Behaviour::HAS_TRIGGER;
        return mask;
    }
    else
    {
        return 0;
    }
}

} // namespace engine
