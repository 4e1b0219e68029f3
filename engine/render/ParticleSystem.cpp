/*
 * Runs a particle emitter on the CPU. LateUpdate hands the frame time to Simulate, which first
 * ages and compacts the live particles, then walks the emission clock through the start delay and
 * one or more cycles. EmitBetween turns each stretch of a cycle into births, and EmitOne creates a
 * particle already advanced to the age it has at the end of the step, so emission does not clump
 * at frame boundaries. The play controls change the state and clock that the next Simulate reads;
 * Awake must seed the generator before births for a run to repeat.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Maps the strings used in content to the enum values; a new simulation space needs a row here
// before content can name it.
template <> struct EnumNames<ParticleSystem::SimulationSpace>
{
    static bool TryParse(std::string_view name, ParticleSystem::SimulationSpace& value)
    {
        static constexpr EnumName<ParticleSystem::SimulationSpace> TABLE[] = {
            {"LOCAL", ParticleSystem::SimulationSpace::LOCAL},
            {"WORLD", ParticleSystem::SimulationSpace::WORLD},
        };
        return TryParseEnumName(TABLE, name, value);
    }
};

void ParticleBurst::Reflect(TypeBuilder<ParticleBurst>& type)
{
    type.Field("time", &ParticleBurst::time);
    type.Field("count", &ParticleBurst::count);
}

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& type)
{
    // Settings are registered here, while running state such as m_state, m_time and the particles
    // is left out of content.
    type.Base<Behaviour>();
    type.Field("m_duration", &ParticleSystem::m_duration);
    type.Field("m_looping", &ParticleSystem::m_looping);
    type.Field("m_playOnAwake", &ParticleSystem::m_playOnAwake);
    type.Field("m_startDelay", &ParticleSystem::m_startDelay);
    type.Field("m_startLifetime", &ParticleSystem::m_startLifetime);
    type.Field("m_startSpeed", &ParticleSystem::m_startSpeed);
    type.Field("m_startSize", &ParticleSystem::m_startSize);
    type.Field("m_startColor", &ParticleSystem::m_startColor);
    type.Field("m_gravityModifier", &ParticleSystem::m_gravityModifier);
    type.Field("m_rateOverTime", &ParticleSystem::m_rateOverTime);
    type.Field("m_bursts", &ParticleSystem::m_bursts);
    type.Field("m_maxParticles", &ParticleSystem::m_maxParticles);
    type.Field("m_shapeAngle", &ParticleSystem::m_shapeAngle);
    type.Field("m_shapeRadius", &ParticleSystem::m_shapeRadius);
    type.Field("m_simulationSpace", &ParticleSystem::m_simulationSpace);
    type.Field("m_useUnscaledTime", &ParticleSystem::m_useUnscaledTime);
    type.Field("m_sizeOverLifetime", &ParticleSystem::m_sizeOverLifetime);
    type.Field("m_colorOverLifetime", &ParticleSystem::m_colorOverLifetime);
    type.Field("m_colorOverLifetimeStart", &ParticleSystem::m_colorOverLifetimeStart);
    type.Field("m_colorOverLifetimeEnd", &ParticleSystem::m_colorOverLifetimeEnd);
    type.Field("m_randomSeed", &ParticleSystem::m_randomSeed);
}

void ParticleSystem::Awake()
{
    m_rng.Seed(m_randomSeed);
}

void ParticleSystem::OnEnable()
{
    // Children are left out because their own OnEnable decides by their own m_playOnAwake.
    if (m_playOnAwake)
        Play(false);
}

void ParticleSystem::LateUpdate()
{
    Simulate(m_useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::OnDisable()
{
    StopSelf(StopBehavior::STOP_EMITTING_AND_CLEAR);
    // A pause left standing would freeze particles from a later Emit until the next Play.
    m_paused = false;
}

void ParticleSystem::SetRandomSeed(uint32_t seed)
{
    // The seed is stored as well because Awake seeds again from m_randomSeed, so a value set
    // before waking survives.
    m_randomSeed = seed;
    m_rng.Seed(seed);
}

void ParticleSystem::SetColorOverLifetime(bool enabled, const Color& start, const Color& end)
{
    m_colorOverLifetime = enabled;
    m_colorOverLifetimeStart = start;
    m_colorOverLifetimeEnd = end;
}

void ParticleSystem::CollectSystems(bool withChildren, std::vector<ParticleSystem*>& out)
{
    // Without an object there is no hierarchy to search, so the call then reaches this system
    // alone.
    if (withChildren && gameObject() != nullptr)
        GetComponentsInChildren(out, true);
    else
        out.push_back(this);
}

void ParticleSystem::Play(bool withChildren)
{
    std::vector<ParticleSystem*> systems;
    CollectSystems(withChildren, systems);
    for (ParticleSystem* system : systems)
        system->PlaySelf();
}

void ParticleSystem::PlaySelf()
{
    const bool wasPaused = m_paused;
    m_paused = false;
    // Resuming from a pause must keep the cycle clock, also while draining. A draining system that
    // was not paused falls through and starts a new cycle; its live particles stay.
    if (m_state == State::PLAYING || (wasPaused && m_state == State::DRAINING))
        return;
    m_state = State::PLAYING;
    m_time = 0.0f;
    m_delayLeft = std::max(0.0f, m_startDelay);
    m_emitDebt = 0.0f;
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior)
{
    std::vector<ParticleSystem*> systems;
    CollectSystems(withChildren, systems);
    for (ParticleSystem* system : systems)
        system->StopSelf(behavior);
}

void ParticleSystem::StopSelf(StopBehavior behavior)
{
    // Simulate moves particles in any state, so those left after a plain stop still finish their
    // lives. A pause is not lifted here.
    m_state = State::STOPPED;
    m_emitDebt = 0.0f;
    if (behavior == StopBehavior::STOP_EMITTING_AND_CLEAR)
        m_particles.clear();
}

void ParticleSystem::Pause(bool withChildren)
{
    std::vector<ParticleSystem*> systems;
    CollectSystems(withChildren, systems);
    for (ParticleSystem* system : systems)
        system->m_paused = true;
}

void ParticleSystem::Clear(bool withChildren)
{
    std::vector<ParticleSystem*> systems;
    CollectSystems(withChildren, systems);
    for (ParticleSystem* system : systems)
        system->m_particles.clear();
}

void ParticleSystem::Emit(int count)
{
    for (int i = 0; i < count; ++i)
        EmitOne(0.0f);
}

Vector3 ParticleSystem::GravityInSimulationSpace() const
{
    const Vector3 world{0.0f, -GRAVITY * m_gravityModifier, 0.0f};
    if (m_simulationSpace == SimulationSpace::WORLD || gameObject() == nullptr)
        return world;
    // Local particles are stored in the object's axes, so gravity is turned into them to keep
    // pulling along world -y when the object is rotated.
    return transform()->InverseTransformDirection(world);
}

void ParticleSystem::Advance(Particle& particle, float dt, const Vector3& gravity) const
{
    // Velocity is updated before position, so the new speed already counts in this step: from
    // rest, with gravity -10 and dt 0.1, velocity becomes -1 and position moves by -0.1. The path
    // therefore depends slightly on the step size.
    particle.velocity += gravity * dt;
    particle.position += particle.velocity * dt;
    particle.age += dt;
    const float t = particle.lifetime > 0.0f ? Mathf::Clamp01(particle.age / particle.lifetime) : 1.0f;
    const float sizeScale = m_sizeOverLifetime.length() > 0 ? m_sizeOverLifetime.Evaluate(t) : 1.0f;
    particle.size = particle.startSize * sizeScale;
    if (m_colorOverLifetime)
    {
        const Color tint = Color::Lerp(m_colorOverLifetimeStart, m_colorOverLifetimeEnd, t);
        particle.color = {particle.startColor.r * tint.r, particle.startColor.g * tint.g,
                          particle.startColor.b * tint.b, particle.startColor.a * tint.a};
    }
    else
    {
        particle.color = particle.startColor;
    }
}

void ParticleSystem::EmitOne(float age)
{
    // A particle whose whole life fits inside the step is not created. Refusals return before the
    // random draws, so they do not advance the generator.
    if (static_cast<int>(m_particles.size()) >= m_maxParticles || m_startLifetime <= 0.0f ||
        age >= m_startLifetime)
        return;
    // A direction in the cone around +z: uniform over the cap's area.
    const float halfAngle = Mathf::Clamp(m_shapeAngle, 0.0f, 180.0f) * Mathf::Deg2Rad;
    // Drawing the cosine evenly, rather than the angle, avoids crowding at the axis. At a half
    // angle of 90 degrees it runs from 1 down to 0; at 0 degrees it stays 1, straight along +z.
    const float cosTheta = 1.0f - m_rng.Value01Inclusive() * (1.0f - Mathf::Cos(halfAngle));
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = m_rng.Value01Exclusive() * 2.0f * Mathf::PI;
    Vector3 direction{sinTheta * Mathf::Cos(phi), sinTheta * Mathf::Sin(phi), cosTheta};
    Vector3 offset = m_shapeRadius > 0.0f ? m_rng.InsideUnitSphere() * m_shapeRadius : Vector3::zero();

    Particle particle;
    if (m_simulationSpace == SimulationSpace::WORLD && gameObject() != nullptr)
    {
        // The transform is applied once at birth, so later movement of the object leaves world
        // particles alone.
        particle.position = transform()->TransformPoint(offset);
        direction = transform()->TransformDirection(direction);
    }
    else
    {
        particle.position = offset;
    }
    particle.velocity = direction * m_startSpeed;
    particle.lifetime = m_startLifetime;
    particle.startSize = m_startSize;
    particle.startColor = m_startColor;
    // A step of zero seconds moves nothing but sets the size and colour for age 0; a late birth
    // then catches up in the second call.
    Advance(particle, 0.0f, Vector3::zero());
    if (age > 0.0f)
        Advance(particle, age, GravityInSimulationSpace());
    m_particles.push_back(particle);
}

void ParticleSystem::EmitBetween(float from, float to, float stepEnd)
{
    for (const ParticleBurst& burst : m_bursts)
    {
        // The interval is half open, so a burst on the boundary of two stretches fires in the
        // later one and not twice.
        if (burst.time >= from && burst.time < to)
        {
            for (int i = 0; i < burst.count; ++i)
                EmitOne(stepEnd - burst.time);
        }
    }
    if (m_rateOverTime <= 0.0f)
        return;
    // Births fall on a regular grid of 1 / rate; the debt carries the part
    // of a particle owed from the previous interval.
    const float interval = 1.0f / m_rateOverTime;
    // With rate 8, debt 0.5 and the stretch 0 to 0.25, owed is 2.5: two births at 0.0625 and
    // 0.1875, and 0.5 is carried on. Subtracting the debt brings the first birth forward by the
    // part already owed.
    const float owed = m_emitDebt + (to - from) * m_rateOverTime;
    const int count = static_cast<int>(std::floor(owed));
    for (int i = 0; i < count; ++i)
    {
        const float birth = from + (static_cast<float>(i + 1) - m_emitDebt) * interval;
        EmitOne(std::max(0.0f, stepEnd - birth));
    }
    m_emitDebt = owed - static_cast<float>(count);
}

void ParticleSystem::Simulate(float dt)
{
    // Written as a negated comparison so that a NaN step is refused along with zero and negative
    // ones.
    if (m_paused || !(dt > 0.0f))
        return;

    const Vector3 gravity = GravityInSimulationSpace();
    size_t kept = 0;
    // Survivors are shifted down in place, keeping their order; kept cannot pass the element being
    // read. This must run before emission, since newborns already carry their share of the step
    // and would otherwise be advanced twice.
    for (Particle& particle : m_particles)
    {
        if (particle.age + dt >= particle.lifetime)
            continue;
        Advance(particle, dt, gravity);
        m_particles[kept++] = particle;
    }
    m_particles.resize(kept);

    if (m_state == State::PLAYING)
    {
        float left = dt;
        // The delay uses up the step first: with 0.2 s of delay left and dt 0.5, emission gets 0.3
        // s. Looping does not renew the delay, PlaySelf does.
        const float delay = std::min(m_delayLeft, left);
        m_delayLeft -= delay;
        left -= delay;
        // The minimum keeps the loop below finite: a zero-length looping cycle would consume no
        // time per pass.
        const float cycle = std::max(m_duration, MIN_DURATION);
        while (left > 0.0f)
        {
            const float span = std::min(left, cycle - m_time);
            // A step may cross cycle ends. With a cycle of 5, m_time 4.9 and dt 0.3, the first
            // pass emits 4.9 to 5.0 with stepEnd 5.2, the second 0 to 0.2 with stepEnd 0.2.
            // stepEnd may exceed the cycle so that births before the wrap get their full age.
            EmitBetween(m_time, m_time + span, m_time + left);
            m_time += span;
            left -= span;
            if (m_time < cycle)
                break;
            if (!m_looping)
            {
                // The rest of the step is dropped, as the survivors have already been advanced by
                // the full dt.
                m_state = State::DRAINING;
                m_time = cycle;
                break;
            }
            m_time = 0.0f;
        }
    }
    // Checked after emission, so a birth in the last stretch keeps the system draining, while an
    // empty one stops within the same step.
    if (m_state == State::DRAINING && m_particles.empty())
        m_state = State::STOPPED;
}

Vector3 ParticleSystem::ParticleWorldPosition(const Particle& particle) const
{
    if (m_simulationSpace == SimulationSpace::WORLD || gameObject() == nullptr)
        return particle.position;
    // Uses the object's current transform, which is what makes local particles follow it.
    return transform()->TransformPoint(particle.position);
}

} // namespace engine

ENGINE_REGISTER_RECORD(engine::ParticleBurst);
ENGINE_REGISTER_COMPONENT(engine::ParticleSystem);
