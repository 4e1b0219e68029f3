/*
 * Ties the noise records' members to their field names in content and registers both types, so
 * that a profile can be filled from data.
 */
#include "engine/cameras/NoiseProfile.h"

#include "engine/content/TypeRegistry.h"

namespace engine {

void NoiseOctave::Reflect(TypeBuilder<NoiseOctave>& type)
{
    type.Field("amplitude", &NoiseOctave::amplitude);
    type.Field("frequency", &NoiseOctave::frequency);
}

void NoiseProfile::Reflect(TypeBuilder<NoiseProfile>& type)
{
    type.Field("position", &NoiseProfile::position);
    type.Field("rotation", &NoiseProfile::rotation);
}

} // namespace engine

ENGINE_REGISTER_RECORD(engine::NoiseOctave);
ENGINE_REGISTER_RECORD(engine::NoiseProfile);
