#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Subscriptions.h"
#include "engine/tween/Tween.h"

#include <memory>

class ConfigParams;

namespace Grondal::Gameplay {

// Owns the global time scale. Other parts raise SlowMoStart / SlowMoStop on
// the hub; this eases the time scale (and the physics step with it) towards
// the requested value. The first start wins and the first stop from any
// sender ends slow motion; repeats in the same state are ignored.
//
// Debug keys: A starts the rocket attack loop, Space toggles slow motion.
class GrondalGameController : public engine::Behaviour
{
public:
    // The physics step at time scale 1, in seconds.
    static constexpr float FIXED_TIME_STEP = 0.02f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    void OnSlowMoStart(float timeScale);
    void OnSlowMoStop();
    void OnRocketBlocked();
    // Safety net: a stage unloaded while a rocket flies would otherwise
    // leave the game slowed on the start screen.
    void OnRestartedGame();

    bool slowMoOn() const { return m_slowMoOn; }

    static void Reflect(engine::TypeBuilder<GrondalGameController>& type);

private:
    void EaseTimeScale(float target);

    std::shared_ptr<ConfigParams> m_configParams;
    bool m_slowMoOn = false;
    engine::Tween m_timeScaleTween;
    engine::Subscriptions m_subs;
};

} // namespace Grondal::Gameplay
