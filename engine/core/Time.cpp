/*
 * Answers static timing queries from the TimeState of the current World, so nothing is stored
 * here. Inside a fixed step, deltaTime and time switch to their fixed counterparts, while the
 * unscaled values do not.
 */
#include "engine/core/Time.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
TimeState& State()
{
    return World::Current().time();
}
} // namespace

float Time::deltaTime()
{
    const TimeState& t = State();
    return t.inFixedTimeStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime()
{
    return State().unscaledDeltaTime;
}
float Time::time()
{
    const TimeState& t = State();
    return t.inFixedTimeStep ? t.fixedTime : t.time;
}
float Time::unscaledTime()
{
    return State().unscaledTime;
}
float Time::fixedDeltaTime()
{
    return State().fixedDeltaTime;
}
float Time::fixedTime()
{
    return State().fixedTime;
}
float Time::timeScale()
{
    return State().timeScale;
}
int64_t Time::frameCount()
{
    return State().frameCount;
}
bool Time::inFixedTimeStep()
{
    return State().inFixedTimeStep;
}
float Time::timeSinceLevelLoad()
{
    return World::Current().sceneManager().timeSinceLevelLoad();
}

void Time::SetTimeScale(float scale)
{
    // std::clamp would pass NaN through, since its comparisons with NaN are false.
    if (std::isnan(scale))
        return;
    State().timeScale = std::clamp(scale, MIN_TIME_SCALE, MAX_TIME_SCALE);
}

void Time::SetFixedDeltaTime(float step)
{
    // NaN as the first argument of std::max would come back unchanged and be stored as the step.
    if (std::isnan(step))
        return;
    State().fixedDeltaTime = std::max(step, MIN_FIXED_DELTA_TIME);
}

} // namespace engine
