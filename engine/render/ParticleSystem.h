#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Rng.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {

// One live particle, in the system's simulation space (see
// ParticleSystem::simulationSpace). Renderers read these; nothing else
// should write them.
struct Particle
{
    Vector3 position;
    Vector3 velocity;
    // Seconds since emission, in the system's time (scaled unless unscaled time is set).
    float age = 0.0f;
    float lifetime = 1.0f;
    float startSize = 1.0f;
    // startSize times the size-over-life curve at the current age.
    float size = 1.0f;
    Color startColor = Color::white();
    // startColor times the colour over life at the current age.
    Color color = Color::white();
};

// A burst: `count` particles at `time` seconds into each cycle of the system.
struct ParticleBurst
{
    float time = 0.0f;
    int count = 10;

    static void Reflect(TypeBuilder<ParticleBurst>& type);
};

// A CPU particle emitter. Each frame (in LateUpdate, so a Play from Update
// shows in the same frame) it emits by rate and bursts, moves, ages and
// kills particles. Drawing is the renderer's business: it reads particles().
//
// States: stopped (nothing emitted), playing (emitting while the cycle runs),
// and draining once a non-looping cycle has ended: live particles finish
// their lives, then the system is stopped. isPlaying() is true from Play
// until the end of the cycle and its last particle, or until Stop;
// isEmitting() only while new particles may come. Live particles always
// finish their lives (also after Stop) unless cleared. Playing a draining
// system starts a new cycle.
//
// Emission shape: a cone around the object's forward (+z) with the given
// half angle in degrees (0 straight ahead, 180 every direction) from a
// sphere of `shapeRadius` around the object.
//
// Randomness comes from the system's own generator, seeded with randomSeed
// when the component wakes (and by SetRandomSeed), so a run repeats exactly
// while successive bursts still differ.
//
// Deactivating the object stops the system and clears its particles; with
// playOnAwake it plays again whenever it is enabled.
class ParticleSystem : public Behaviour
{
public:
    enum class SimulationSpace : int32_t
    {
        LOCAL = 0, // particles move with the object
        WORLD = 1, // particles stay where they were emitted
    };
    enum class StopBehavior : int32_t
    {
        STOP_EMITTING = 0,
        STOP_EMITTING_AND_CLEAR = 1,
    };

    ParticleSystem();
    ~ParticleSystem() override;

    // Starts (or restarts, when stopped or draining) the cycle; a playing
    // system goes on. withChildren: every ParticleSystem below too.
    void Play(bool withChildren = true);
    // Stops emission; STOP_EMITTING lets live particles finish.
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::STOP_EMITTING);
    // Freezes the simulation; Play resumes it.
    void Pause(bool withChildren = true);
    // Removes every live particle; emission state is unchanged.
    void Clear(bool withChildren = true);
    // Emits count particles now, whatever the state.
    void Emit(int count);
    // Advances the simulation by dt seconds as a frame would (also while the
    // component is not live; tools and tests drive it this way).
    void Simulate(float dt);

    bool isPlaying() const { return m_state == State::PLAYING || m_state == State::DRAINING; }
    bool isEmitting() const { return m_state == State::PLAYING; }
    bool isPaused() const { return m_paused; }
    // Not playing and no particle left.
    bool isStopped() const { return m_state == State::STOPPED && m_particles.empty(); }
    // Emitting, or particles left.
    bool IsAlive() const { return isEmitting() || !m_particles.empty(); }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }
    // Seconds into the current cycle.
    float time() const { return m_time; }
    // World position of a particle (simulation space resolved).
    Vector3 ParticleWorldPosition(const Particle& particle) const;

    // Settings (content fields of the same names with m_).
    // Length of one cycle in seconds; at least MIN_DURATION is used.
    static constexpr float MIN_DURATION = 0.05f;
    // Downward acceleration at gravityModifier 1, units per second squared.
    static constexpr float GRAVITY = 9.81f;
    float duration() const { return m_duration; }
    void SetDuration(float seconds) { m_duration = seconds; }
    bool loop() const { return m_looping; }
    void SetLoop(bool value) { m_looping = value; }
    bool playOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool value) { m_playOnAwake = value; }
    float startDelay() const { return m_startDelay; }
    void SetStartDelay(float seconds) { m_startDelay = seconds; }
    float startLifetime() const { return m_startLifetime; }
    void SetStartLifetime(float seconds) { m_startLifetime = seconds; }
    float startSpeed() const { return m_startSpeed; }
    void SetStartSpeed(float unitsPerSecond) { m_startSpeed = unitsPerSecond; }
    float startSize() const { return m_startSize; }
    void SetStartSize(float size) { m_startSize = size; }
    const Color& startColor() const { return m_startColor; }
    void SetStartColor(const Color& color) { m_startColor = color; }
    float gravityModifier() const { return m_gravityModifier; }
    void SetGravityModifier(float value) { m_gravityModifier = value; }
    // Particles per second while emitting.
    float rateOverTime() const { return m_rateOverTime; }
    void SetRateOverTime(float perSecond) { m_rateOverTime = perSecond; }
    const std::vector<ParticleBurst>& bursts() const { return m_bursts; }
    void SetBursts(std::vector<ParticleBurst> bursts) { m_bursts = std::move(bursts); }
    int maxParticles() const { return m_maxParticles; }
    void SetMaxParticles(int count) { m_maxParticles = count; }
    float shapeAngle() const { return m_shapeAngle; }
    void SetShapeAngle(float degrees) { m_shapeAngle = degrees; }
    float shapeRadius() const { return m_shapeRadius; }
    void SetShapeRadius(float radius) { m_shapeRadius = radius; }
    SimulationSpace simulationSpace() const { return m_simulationSpace; }
    void SetSimulationSpace(SimulationSpace space) { m_simulationSpace = space; }
    bool useUnscaledTime() const { return m_useUnscaledTime; }
    void SetUseUnscaledTime(bool value) { m_useUnscaledTime = value; }
    // Multiplier of startSize over normalised age; no keys = 1 throughout.
    const AnimationCurve& sizeOverLifetime() const { return m_sizeOverLifetime; }
    void SetSizeOverLifetime(AnimationCurve curve) { m_sizeOverLifetime = std::move(curve); }
    // Multiplier of startColor, from colorOverLifetimeStart at birth to
    // colorOverLifetimeEnd at death (linear), when colorOverLifetime is on.
    bool colorOverLifetime() const { return m_colorOverLifetime; }
    void SetColorOverLifetime(bool enabled, const Color& start, const Color& end);
    uint32_t randomSeed() const { return m_randomSeed; }
    // Restarts the generator's sequence.
    void SetRandomSeed(uint32_t seed);

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<ParticleSystem>& type);

private:
    enum class State
    {
        STOPPED,
        PLAYING,
        DRAINING,
    };

    void PlaySelf();
    void StopSelf(StopBehavior behavior);
    void EmitOne(float age);
    // Emission of the cycle interval [from, to); stepEnd is the cycle time
    // the step reaches, so a particle born at t has aged stepEnd - t.
    void EmitBetween(float from, float to, float stepEnd);
    void Advance(Particle& particle, float dt, const Vector3& gravity) const;
    Vector3 GravityInSimulationSpace() const;
    void CollectSystems(bool withChildren, std::vector<ParticleSystem*>& out);

    float m_duration = 5.0f;
    bool m_looping = true;
    bool m_playOnAwake = true;
    float m_startDelay = 0.0f;
    float m_startLifetime = 5.0f;
    float m_startSpeed = 5.0f;
    float m_startSize = 1.0f;
    Color m_startColor = Color::white();
    float m_gravityModifier = 0.0f;
    float m_rateOverTime = 10.0f;
    std::vector<ParticleBurst> m_bursts;
    int m_maxParticles = 1000;
    float m_shapeAngle = 25.0f;
    float m_shapeRadius = 0.0f;
    SimulationSpace m_simulationSpace = SimulationSpace::LOCAL;
    bool m_useUnscaledTime = false;
    AnimationCurve m_sizeOverLifetime;
    bool m_colorOverLifetime = false;
    Color m_colorOverLifetimeStart = Color::white();
    Color m_colorOverLifetimeEnd = Color::white();
    uint32_t m_randomSeed = 0;

    State m_state = State::STOPPED;
    bool m_paused = false;
    // Seconds into the current cycle (after the start delay).
    float m_time = 0.0f;
    float m_delayLeft = 0.0f;
    // Fractional particle owed by the rate between frames.
    float m_emitDebt = 0.0f;
    std::vector<Particle> m_particles;
    Rng m_rng;
};

} // namespace engine
