/*
 * Builds the shared generator on the first call, then returns that same object.
 */
#include "engine/math/Random.h"

namespace engine {

Rng& Random::Global()
{
    static Rng s_global(Rng::DEFAULT_SEED);
    return s_global;
}

} // namespace engine
