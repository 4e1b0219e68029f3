/*
 * Binds the game's tuning values to the names they go by in content. Each Reflect function hands a
 * type builder pairs of a name and a member pointer, and the macros at the end register the types
 * with the engine. ConfigParams is the root: it is registered as an asset and holds the other
 * types as nested records. No values or defaults are set here, so a new setting needs both its
 * member in the struct and its line in the matching Reflect.
 */
#include "game/ConfigParams.h"

#include "engine/content/TypeRegistry.h"

// The pattern for all the functions below: the name string repeats the member's spelling exactly.
// The string is separate from the code, so renaming a member does not rename the field, and
// changing the string changes the name that content must use.
void GeneralData::Reflect(engine::TypeBuilder<GeneralData>& type)
{
    type.Field("RPGSequenceStartDelay", &GeneralData::RPGSequenceStartDelay);
    type.Field("RPGFireDelay", &GeneralData::RPGFireDelay);
    type.Field("RPGBlockDelay", &GeneralData::RPGBlockDelay);
    type.Field("RocketEventInterval", &GeneralData::RocketEventInterval);
}

// Explosions have their own start delay, stop delay and time scale beside the general ones, while
// SmoothStep has no explosion counterpart.
void SlowMoData::Reflect(engine::TypeBuilder<SlowMoData>& type)
{
    type.Field("StartDelay", &SlowMoData::StartDelay);
    type.Field("StopDelay", &SlowMoData::StopDelay);
    type.Field("ExplosionStartDelay", &SlowMoData::ExplosionStartDelay);
    type.Field("ExplosionStopDelay", &SlowMoData::ExplosionStopDelay);
    type.Field("SmoothStep", &SlowMoData::SmoothStep);
    type.Field("SlowTimeScale", &SlowMoData::SlowTimeScale);
    type.Field("ExplosionSlowTimeScale", &SlowMoData::ExplosionSlowTimeScale);
}

// The gains come in two pairs, Idle for a still view and Walk for a turning one, and LerpDuration
// is the time taken to change between them.
void CameraData::Reflect(engine::TypeBuilder<CameraData>& type)
{
    type.Field("ShakeDuration", &CameraData::ShakeDuration);
    type.Field("IdleAmplitudeGain", &CameraData::IdleAmplitudeGain);
    type.Field("IdleFrequencyGain", &CameraData::IdleFrequencyGain);
    type.Field("WalkAmplitudeGain", &CameraData::WalkAmplitudeGain);
    type.Field("WalkFrequencyGain", &CameraData::WalkFrequencyGain);
    type.Field("LerpDuration", &CameraData::LerpDuration);
}

void InputData::Reflect(engine::TypeBuilder<InputData>& type)
{
    type.Field("InputOffset", &InputData::InputOffset);
    type.Field("RotateThreshold", &InputData::RotateThreshold);
    type.Field("RotateSpeed", &InputData::RotateSpeed);
    type.Field("SmoothTime", &InputData::SmoothTime);
    // The unusual spelling is the same in the member and in the string. Correcting only the string
    // would change the field's name for content that uses this one.
    type.Field("RotateDuaration", &InputData::RotateDuaration);
    type.Field("Ease", &InputData::Ease);
    type.Field("FollowDelay", &InputData::FollowDelay);
    type.Field("FollowEase", &InputData::FollowEase);
    type.Field("TurnSpeed", &InputData::TurnSpeed);
}

void GiantData::Reflect(engine::TypeBuilder<GiantData>& type)
{
    type.Field("AnimCrossFadeDuration", &GiantData::AnimCrossFadeDuration);
    type.Field("MoveHandDuration", &GiantData::MoveHandDuration);
    type.Field("MoveHandBackDuration", &GiantData::MoveHandBackDuration);
    type.Field("ReadyToThrowDelay", &GiantData::ReadyToThrowDelay);
    type.Field("DefaultRotation", &GiantData::DefaultRotation);
    type.Field("BarrelGrabRotation", &GiantData::BarrelGrabRotation);
    type.Field("CrateGrabRotation", &GiantData::CrateGrabRotation);
    type.Field("RightHandDefaultPosition", &GiantData::RightHandDefaultPosition);
    type.Field("LeftHandDefaultPosition", &GiantData::LeftHandDefaultPosition);
    type.Field("LookAtOffset", &GiantData::LookAtOffset);
    type.Field("BlockerPosition", &GiantData::BlockerPosition);
    type.Field("BlockerRotation", &GiantData::BlockerRotation);
    type.Field("ResetHandDelay", &GiantData::ResetHandDelay);
    type.Field("BlockMoveDuration", &GiantData::BlockMoveDuration);
}

// ExplosionForce, ExplosionRadius and DestroyDelay also appear in EnvironmentData. They are
// separate fields of separate records, so changing one leaves the other alone.
void ThrowableObjectData::Reflect(engine::TypeBuilder<ThrowableObjectData>& type)
{
    type.Field("MoveDuration", &ThrowableObjectData::MoveDuration);
    type.Field("ExplosionForce", &ThrowableObjectData::ExplosionForce);
    type.Field("ExplosionRadius", &ThrowableObjectData::ExplosionRadius);
    type.Field("DestroyDelay", &ThrowableObjectData::DestroyDelay);
    type.Field("ThrowForce", &ThrowableObjectData::ThrowForce);
    type.Field("PunchScale", &ThrowableObjectData::PunchScale);
    type.Field("PunchScaleDuration", &ThrowableObjectData::PunchScaleDuration);
}

// AnimCrossFadeDuration is the enemies' own value, independent of the field of the same name in
// GiantData.
void EnemyData::Reflect(engine::TypeBuilder<EnemyData>& type)
{
    type.Field("AnimCrossFadeDuration", &EnemyData::AnimCrossFadeDuration);
    type.Field("HelpTextScale", &EnemyData::HelpTextScale);
    type.Field("HelpTextScaleDuration", &EnemyData::HelpTextScaleDuration);
}

void RocketData::Reflect(engine::TypeBuilder<RocketData>& type)
{
    type.Field("Speed", &RocketData::Speed);
    type.Field("SlowMoSpeed", &RocketData::SlowMoSpeed);
}

void EnvironmentData::Reflect(engine::TypeBuilder<EnvironmentData>& type)
{
    type.Field("ExplosionForce", &EnvironmentData::ExplosionForce);
    type.Field("ExplosionRadius", &EnvironmentData::ExplosionRadius);
    type.Field("DestroyDelay", &EnvironmentData::DestroyDelay);
    type.Field("UpwardModifier", &EnvironmentData::UpwardModifier);
}

void FlowData::Reflect(engine::TypeBuilder<FlowData>& type)
{
    type.Field("ShowResultScreens", &FlowData::ShowResultScreens);
    type.Field("GiantHealth", &FlowData::GiantHealth);
    type.Field("RocketsWithStage", &FlowData::RocketsWithStage);
    type.Field("LoseWhenOutOfProps", &FlowData::LoseWhenOutOfProps);
}

// Ties the ten records into one asset. A record without a line here can be registered and still
// not be part of ConfigParams.
void ConfigParams::Reflect(engine::TypeBuilder<ConfigParams>& type)
{
    // Each member has the same name as its type. Qualified with ConfigParams:: it means the
    // member, while the macros below name the type.
    type.Field("GeneralData", &ConfigParams::GeneralData);
    type.Field("SlowMoData", &ConfigParams::SlowMoData);
    type.Field("CameraData", &ConfigParams::CameraData);
    type.Field("InputData", &ConfigParams::InputData);
    type.Field("GiantData", &ConfigParams::GiantData);
    type.Field("ThrowableObjectData", &ConfigParams::ThrowableObjectData);
    type.Field("EnemyData", &ConfigParams::EnemyData);
    type.Field("RocketData", &ConfigParams::RocketData);
    type.Field("EnvironmentData", &ConfigParams::EnvironmentData);
    type.Field("FlowData", &ConfigParams::FlowData);
}

// Every type used as a field of ConfigParams has its own line here, so a new group needs a Reflect
// function, a field in ConfigParams and a registration.
ENGINE_REGISTER_RECORD(GeneralData);
ENGINE_REGISTER_RECORD(SlowMoData);
ENGINE_REGISTER_RECORD(CameraData);
ENGINE_REGISTER_RECORD(InputData);
ENGINE_REGISTER_RECORD(GiantData);
ENGINE_REGISTER_RECORD(ThrowableObjectData);
ENGINE_REGISTER_RECORD(EnemyData);
ENGINE_REGISTER_RECORD(RocketData);
ENGINE_REGISTER_RECORD(EnvironmentData);
ENGINE_REGISTER_RECORD(FlowData);
// The only type registered as an asset; the records above are reached through its fields.
ENGINE_REGISTER_ASSET(ConfigParams);
