/*
 * Works on the global time scale: Awake saves and zeroes it, Update zeroes it again, OnDestroy
 * writes the saved value back.
 */
#include "toolkit/math/TimeStopper.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"

void TimeStopper::Awake()
{
    // Must be read before the zero is written, or OnDestroy would restore 0.
    m_timeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
}

void TimeStopper::Update()
{
    engine::Time::SetTimeScale(0.0f);
}

void TimeStopper::OnDestroy()
{
    engine::Time::SetTimeScale(m_timeScale);
}

ENGINE_REGISTER_COMPONENT(TimeStopper);
