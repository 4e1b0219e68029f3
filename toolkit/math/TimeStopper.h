#pragma once

#include "engine/core/Behaviour.h"

// Freezes game time while it exists: the time scale is 0 from its creation
// (and set to 0 again every frame, so nothing restarts time meanwhile) and
// goes back to the value found at creation when it is destroyed.
class TimeStopper : public engine::Behaviour
{
public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    float savedTimeScale() const { return m_timeScale; }

private:
    float m_timeScale = 1.0f;
};
